// Rename, delete and move categories and sub-categories of a product list. The manager only
// changes the list it was given; the caller saves the changed products.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { Dialog } from '../DialogFrame';
import type { ProductRecord } from '../productRecord';
import { categoryEntries, deleteCategory, moveToCategory, renameCategory, type CategoryKind, type CategoryResult } from './categoryRules';
import './categoryTexts';

export interface CategoryManagerProps {
  isOpen: boolean;
  onClose: () => void;
  products: ProductRecord[];
  /** The whole list with the changes made, and the message to show. */
  onUpdateProducts: (products: ProductRecord[], message: string) => void;
}

const valueOf = (p: ProductRecord, kind: CategoryKind) => (kind === 'category' ? String(p.category || 'General') : String(p.subCategory ?? ''));

function KindList({ kind, products, apply }: { kind: CategoryKind; products: ProductRecord[]; apply: (r: CategoryResult | null) => void }) {
  const { t } = useTranslation();
  const title = kind === 'category' ? t('productCategories.categories') : t('productCategories.subCategories');
  const [query, setQuery] = useState('');
  const [renaming, setRenaming] = useState<{ from: string; to: string } | null>(null);
  const [doomed, setDoomed] = useState<string | null>(null);
  const [open, setOpen] = useState<string | null>(null);
  const [picked, setPicked] = useState<Set<string>>(new Set());
  const [target, setTarget] = useState('');
  const entries = useMemo(() => categoryEntries(products, kind), [products, kind]);
  const shown = entries.filter((e) => e.name.toLowerCase().includes(query.trim().toLowerCase()));
  const members = open === null ? [] : products.filter((p) => valueOf(p, kind) === open);
  const targets = (kind === 'category' ? ['General', ...entries.map((e) => e.name)] : entries.map((e) => e.name)).filter((n) => n !== open);

  const saveRename = () => {
    if (renaming) apply(renameCategory(products, kind, renaming.from, renaming.to));
    setRenaming(null);
  };
  const toggle = (id: string) => setPicked((s) => {
    const n = new Set(s);
    if (n.has(id)) n.delete(id);
    else n.add(id);
    return n;
  });

  return (
    <section aria-label={title} className="flex min-w-0 flex-1 flex-col gap-2">
      <h3 className="font-semibold">{title}</h3>
      <input type="search" className="rounded border border-gray-300 px-2 py-1" placeholder={t('productCategories.searchIn', { list: title })} aria-label={t('productCategories.searchIn', { list: title })} value={query} onChange={(e) => setQuery(e.target.value)} />
      <p className="text-xs text-gray-500">{t('productCategories.addHint')}</p>
      {shown.length === 0 && <p className="text-sm text-gray-500">{t('productCategories.noItems')}</p>}
      <ul className="flex flex-col gap-1">
        {shown.map((e) => (
          <li key={e.name} className="rounded border p-2 text-sm">
            {renaming?.from === e.name ? (
              <form className="flex gap-1" onSubmit={(ev) => (ev.preventDefault(), saveRename())}>
                <input autoFocus aria-label={t('productCategories.newName', { name: e.name })} className="min-w-0 flex-1 rounded border px-1" value={renaming.to} onChange={(ev) => setRenaming({ from: e.name, to: ev.target.value })} />
                <button type="submit" aria-label={t('productCategories.saveName')}>✓</button>
                <button type="button" aria-label={t('productCategories.cancel')} onClick={() => setRenaming(null)}>×</button>
              </form>
            ) : (
              <div className="flex items-center gap-2">
                <button type="button" className="min-w-0 flex-1 truncate text-left" aria-expanded={open === e.name} onClick={() => (setOpen(open === e.name ? null : e.name), setPicked(new Set()), setTarget(''))}>
                  {e.name} <span className="text-xs text-gray-500">{t('productCategories.items', { n: e.count })}</span>
                </button>
                <button type="button" className="underline" aria-label={`${t('productCategories.rename')} ${e.name}`} onClick={() => setRenaming({ from: e.name, to: e.name })}>{t('productCategories.rename')}</button>
                <button type="button" className="text-red-600 underline" aria-label={`${t('productCategories.delete')} ${e.name}`} onClick={() => setDoomed(e.name)}>{t('productCategories.delete')}</button>
              </div>
            )}
            {open === e.name && (
              <div className="mt-2 flex flex-col gap-1 border-t pt-2">
                {members.length === 0 ? <p className="text-gray-500">{t('productCategories.noProducts')}</p> : (
                  <>
                    <label className="flex items-center gap-1 font-medium">
                      <input type="checkbox" checked={picked.size === members.length} onChange={(ev) => setPicked(ev.target.checked ? new Set(members.map((p) => String(p.id))) : new Set())} />
                      {t('productCategories.selectAll', { n: members.length })}
                    </label>
                    {members.map((p) => (
                      <label key={p.id} className="flex items-center gap-1">
                        <input type="checkbox" checked={picked.has(String(p.id))} onChange={() => toggle(String(p.id))} />{p.name}
                      </label>
                    ))}
                  </>
                )}
                {picked.size > 0 && targets.length > 0 && (
                  <div className="flex flex-wrap items-center gap-1">
                    <span>{t('productCategories.moveTo', { n: picked.size })}</span>
                    <select aria-label={t('productCategories.moveTarget')} className="rounded border px-1" value={target} onChange={(ev) => setTarget(ev.target.value)}>
                      <option value="">—</option>
                      {targets.map((n) => <option key={n} value={n}>{n}</option>)}
                    </select>
                    <button type="button" disabled={!target} className="rounded bg-blue-600 px-2 text-white disabled:opacity-50"
                      onClick={() => { apply(moveToCategory(products, kind, picked, target)); setPicked(new Set()); setOpen(null); }}>{t('productCategories.move')}</button>
                  </div>
                )}
              </div>
            )}
          </li>
        ))}
      </ul>
      <ConfirmDialog open={doomed !== null} title={t('productCategories.delete')} message={`Delete ${kind} "${doomed}"? This will remove it from all products.`}
        onCancel={() => setDoomed(null)} onConfirm={() => { if (doomed !== null) apply(deleteCategory(products, kind, doomed)); setDoomed(null); setOpen(null); }} />
    </section>
  );
}

export function CategoryManager({ isOpen, onClose, products, onUpdateProducts }: CategoryManagerProps) {
  const { t } = useTranslation();
  // each step works on the list the last step left, so several changes add up before the lists refresh
  const [working, setWorking] = useState<ProductRecord[] | null>(null);
  if (!isOpen) return null;
  const list = working ?? products;
  const apply = (r: CategoryResult | null) => {
    if (!r) return;
    setWorking(r.products);
    onUpdateProducts(r.products, r.message);
  };
  const close = () => (setWorking(null), onClose());
  return (
    <Dialog title={t('productCategories.title')} onClose={close} wide>
      <p className="mb-3 text-sm text-gray-600">{t('productCategories.subtitle')}</p>
      <div className="flex flex-col gap-4 md:flex-row">
        <KindList kind="category" products={list} apply={apply} />
        <KindList kind="subcategory" products={list} apply={apply} />
      </div>
    </Dialog>
  );
}
