// Who made a bill, as the bill lists show it. A bill keeps the maker's name (createdBy) and id
// (creatorId); older and pulled rows may carry only one, or the id in the name's place.
const ID_LIKE = /^[0-9a-f-]{36}$/i;

export interface BillMaker {
  createdBy?: unknown;
  creatorId?: unknown;
  creator_id?: unknown;
  creatorRole?: unknown;
}

export interface ServedByContext {
  currentUser: { id?: unknown; name?: unknown };
  storeId?: string | null;
  users: ReadonlyArray<{ id?: unknown; name?: unknown }>;
  ownerLabel: string;
  staffLabel: string;
}

export function servedByName(bill: BillMaker, ctx: ServedByContext): string {
  const named = typeof bill.createdBy === 'string' ? bill.createdBy.trim() : '';
  const nameIsId = ID_LIKE.test(named);
  const id = String(bill.creatorId ?? bill.creator_id ?? '') || (nameIsId ? named : '');
  if (id && (id === ctx.currentUser.id || id === ctx.storeId)) return String(ctx.currentUser.name || named || ctx.ownerLabel);
  const user = id ? ctx.users.find((u) => u.id === id) : undefined;
  if (user?.name) return String(user.name);
  if (named && !nameIsId && named.toLowerCase() !== 'unknown') return named;
  if (String(bill.creatorRole ?? '').toLowerCase() === 'owner') return ctx.ownerLabel;
  return id ? ctx.staffLabel : '-';
}
