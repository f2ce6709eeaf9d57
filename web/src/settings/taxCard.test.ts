import { describe, expect, it } from 'vitest';
import { DEFAULT_GST_SLABS } from '../stores/taxSettings';
import { defaultSectionChanges, slabSwitchChanges, tdsSectionsAfterEdit, withNewTdsSection, withoutTdsSection } from './taxCard';

describe('tax card edits', () => {
  it('seeds the starting slabs only for a company without slabs', () => {
    expect(slabSwitchChanges({}, true)).toEqual({ gstSlabEnabled: true, gstSlabs: DEFAULT_GST_SLABS.map((s) => ({ ...s })) });
    expect(slabSwitchChanges({ gstSlabs: [] }, true).gstSlabs).toHaveLength(3);
    expect(slabSwitchChanges({ gstSlabs: [{ minAmount: 10, rate: 5 }] }, true)).toEqual({ gstSlabEnabled: true });
    expect(slabSwitchChanges({}, false)).toEqual({ gstSlabEnabled: false });
  });

  it('stores the whole table on any edit, with numbers at 0 or more and a cleared limit as no limit', () => {
    const edited = tdsSectionsAfterEdit({ tdsSections: [] }, 1, { rate: 'abc', yearlyLimit: '50000' });
    expect(edited).toHaveLength(4);
    expect(edited[1]).toMatchObject({ name: 'Sec 393 (Contractors)', rate: 0, noPanRate: 20, yearlyLimit: 50000 });
    expect(tdsSectionsAfterEdit({ tdsSections: edited }, 1, { yearlyLimit: '', noPanRate: -3 })[1]).toMatchObject({ yearlyLimit: '', noPanRate: 0 });
    expect(withNewTdsSection({}).at(-1)).toEqual({ name: 'New section', note: '', rate: 0, noPanRate: 0, yearlyLimit: '' });
    const one = [{ name: 'Only', note: '', rate: 1, noPanRate: 1, yearlyLimit: '' }];
    expect(withoutTdsSection({ tdsSections: one }, 0)).toHaveLength(1);
    expect(defaultSectionChanges({}, 'Sec 393 (Professional)')).toEqual({ defaultTdsSection: 'Sec 393 (Professional)', defaultTdsRate: 10 });
    expect(defaultSectionChanges({}, '')).toEqual({ defaultTdsSection: '', defaultTdsRate: 0 });
  });
});
