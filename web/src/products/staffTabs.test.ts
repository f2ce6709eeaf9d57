import { expect, it } from 'vitest';
import { visibleProductTabs } from './staffTabs';

it.each([
  ['owner', true, {}, ['product', 'spare', 'damage']],
  ['sales staff', false, { invoicesCreate: true }, ['product']],
  ['service staff', false, { serviceInvoicesCreate: true }, ['spare']],
  ['staff with both', false, { invoicesCreate: true, serviceInvoicesCreate: true }, ['product', 'spare', 'damage']],
  ['staff with neither', false, null, ['product', 'spare', 'damage']],
])('%s', (_, owner, perms, tabs) => expect(visibleProductTabs(owner as boolean, perms as Record<string, boolean> | null)).toEqual(tabs));
