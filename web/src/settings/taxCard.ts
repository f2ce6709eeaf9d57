// The tax card's edits: slab GST seeded with the starting slabs, and the TDS table stored whole.
/* eslint-disable @typescript-eslint/no-explicit-any -- the seller block is a free-form document */
import { DEFAULT_GST_SLABS, TDS_SECTIONS, normalizeTdsSections, type TdsSection } from '../stores/taxSettings';

type Obj = Record<string, any>;

/** Turning slab GST on for a company without slabs gives it the starting slabs to edit. */
export function slabSwitchChanges(form: Obj, on: boolean): Obj {
  const has = Array.isArray(form.gstSlabs) && form.gstSlabs.length > 0;
  return on && !has ? { gstSlabEnabled: true, gstSlabs: DEFAULT_GST_SLABS.map((s) => ({ ...s })) } : { gstSlabEnabled: on };
}

export const shownTdsSections = (form: Obj): TdsSection[] => normalizeTdsSections(form.tdsSections, true);

const rateOf = (v: unknown) => Math.max(0, Number(v) || 0);

/** The whole displayed table with one row changed: an empty stored table becomes the starting table plus the edit. */
export function tdsSectionsAfterEdit(form: Obj, index: number, patch: Partial<Record<keyof TdsSection, unknown>>): TdsSection[] {
  return shownTdsSections(form).map((s, i) => {
    if (i !== index) return s;
    const next: TdsSection = { ...s };
    if ('name' in patch) next.name = String(patch.name ?? '');
    if ('rate' in patch) next.rate = rateOf(patch.rate);
    if ('noPanRate' in patch) next.noPanRate = rateOf(patch.noPanRate);
    if ('yearlyLimit' in patch) next.yearlyLimit = patch.yearlyLimit === '' || patch.yearlyLimit == null ? '' : rateOf(patch.yearlyLimit);
    return next;
  });
}

export const withNewTdsSection = (form: Obj): TdsSection[] => [...shownTdsSections(form), { name: 'New section', note: '', rate: 0, noPanRate: 0, yearlyLimit: '' }];
export const withoutTdsSection = (form: Obj, index: number): TdsSection[] => {
  const list = shownTdsSections(form);
  return list.length <= 1 ? list : list.filter((_, i) => i !== index);
};
export const startingTdsSections = (): TdsSection[] => TDS_SECTIONS.map((s) => ({ ...s }));

/** Choosing the default section also takes its rate; "None" is 0. */
export function defaultSectionChanges(form: Obj, name: string): Obj {
  const section = shownTdsSections(form).find((s) => s.name === name);
  return { defaultTdsSection: name, defaultTdsRate: section ? section.rate : 0 };
}
