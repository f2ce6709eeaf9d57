// Which tabs of the products screen a user sees: staff who bill only one kind of goods see that kind.
import type { ListTab } from './productList';

export function visibleProductTabs(owner: boolean, perms: Record<string, unknown> | null | undefined): ListTab[] {
  if (owner) return ['product', 'spare', 'damage'];
  const sales = perms?.invoicesCreate === true;
  const service = perms?.serviceInvoicesCreate === true;
  if (sales && !service) return ['product'];
  if (service && !sales) return ['spare'];
  return ['product', 'spare', 'damage'];
}
