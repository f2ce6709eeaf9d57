// The products screen's list: the tab and view, search, category and low-stock filters, the rows
// shown page by page as the window scrolls, open parents and the selection.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { onWindowEvent } from '../../core/events';
import { getCompanyEffectiveSettings } from '../../stores/companies';
import { usePhoneWidth } from '../ProductCards';
import { buildProductRows, categoryChips, listTotals, productGroupsKeeper, subCategoryChips, type ListTab } from '../productList';
import type { ProductRecord } from '../productRecord';
import { visibleProductTabs } from '../staffTabs';
import { useFirstProductsPage } from '../useFirstProductsPage';
import type { ProductsData } from './useProductsData';

const PAGE = 20;
// a write to a few products regroups them in place instead of sorting the whole catalogue again
const groupsOf = productGroupsKeeper();

export type ProductList = ReturnType<typeof useProductList>;

export function useProductList(perms: Record<string, unknown>, data: ProductsData) {
  const { products, damaged, loaded, storeId, settings, companyId, owner, features } = data;
  const [tab, setTab] = useState<ListTab>('product');
  const [view, setView] = useState<'list' | 'forecast'>('list');
  const tabs = visibleProductTabs(owner, perms);
  const phone = usePhoneWidth();
  if (!tabs.includes(tab)) setTab(tabs[0]);
  const [search, setSearch] = useState('');
  const [category, setCategoryOnly] = useState('All');
  const [subCategory, setSubCategory] = useState('All');
  const setCategory = (c: string) => (setCategoryOnly(c), setSubCategory('All'));
  const [lowOnly, setLowOnly] = useState(false);
  const [expanded, setExpanded] = useState<Set<string>>(new Set());
  const [page, setPage] = useState({ key: '', n: PAGE });
  const [picked, setSelected] = useState<Set<string>>(new Set());
  const bulkCols = features.bulkUnitsEnabled && tab !== 'damage';

  // damaged records shown as products: the Damage tab's rows and its similar-name list
  const damagedShown = useMemo<ProductRecord[]>(() => damaged.map((d) => ({
    id: String(d.id), name: String(d.name ?? ''), category: 'Damaged', subCategory: String(d.reason ?? ''), vendor: String(d.customerName ?? ''),
    buyPrice: Number(d.buyPrice) || 0, sellPrice: Number(d.value) || 0, qty: Number(d.qty) || 1, unit: 'pcs', minStock: 0, type: 'damage',
    dateAdded: String(d.dateAdded ?? ''), originalInvoiceNo: String(d.originalInvoiceNo ?? ''), damagedRecord: true,
  })), [damaged]);
  const listProducts = useMemo<ProductRecord[]>(() => (tab === 'damage' ? damagedShown : products), [tab, products, damagedShown]);
  const groups = useMemo(() => groupsOf(listProducts, tab), [listProducts, tab]);
  const tabProducts = useMemo(() => products.filter((p) => (p.type || 'product') === (tab === 'damage' ? 'product' : tab)), [products, tab]);
  const { rows, listedParents } = useMemo(() => buildProductRows(groups, { type: tab, category, subCategory, search, lowOnly }, expanded), [groups, tab, category, subCategory, search, lowOnly, expanded]);
  const totals = useMemo(() => listTotals(listedParents, groups), [listedParents, groups]);
  const policyCategories = useMemo(() => {
    const policy = getCompanyEffectiveSettings(settings, companyId, (settings ?? {}) as Record<string, unknown>).exchangePolicy as { categories?: Record<string, unknown> } | undefined;
    return Object.keys(policy?.categories ?? {});
  }, [settings, companyId]);
  const chips = useMemo(() => categoryChips(groups, tab === 'damage' ? [] : policyCategories), [groups, tab, policyCategories]);
  const subChips = useMemo(() => subCategoryChips(groups, category), [groups, category]);
  // back to the first page whenever what is listed changes
  const filterKey = `${tab}|${category}|${subCategory}|${search}|${lowOnly}`;
  const shown = page.key === filterKey ? page.n : PAGE;
  // a large catalogue shows its first rows from the name index while the whole list is read
  const firstPage = useFirstProductsPage({ storeId, settings, companyId, type: tab, loaded });
  const early = firstPage !== null && filterKey === `${tab}|All|All||false`;
  const visible = early ? firstPage : rows.slice(0, shown);

  // products that leave the list leave the selection
  const selected = useMemo(() => {
    const listed = new Set(rows.map((r) => String(r.product.id)));
    return new Set([...picked].filter((id) => listed.has(id)));
  }, [picked, rows]);
  const toggleSelected = (id: string, on: boolean) => setSelected((s) => { const n = new Set(s); if (on) n.add(id); else n.delete(id); return n; });
  const toggleVisible = () => setSelected((s) => { const next = new Set(s); const all = visible.every((r) => s.has(String(r.product.id))); for (const r of visible) { if (all) next.delete(String(r.product.id)); else next.add(String(r.product.id)); } return next; });
  const toggleExpanded = (id: string) => setExpanded((s) => { const n = new Set(s); if (n.has(id)) n.delete(id); else n.add(id); return n; });

  const onScrollEnd = useCallback(() => {
    if (shown < rows.length) setPage({ key: filterKey, n: shown + PAGE });
  }, [shown, rows.length, filterKey]);
  // the wide table shows "Loading more..." for a moment before the next rows; the phone cards follow at once
  const [loadingMore, setLoadingMore] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const onScroll = () => {
      if (timer || window.innerHeight + window.scrollY < document.documentElement.scrollHeight - 200) return;
      if (phone) return onScrollEnd();
      setLoadingMore(true);
      timer = setTimeout(() => {
        timer = undefined;
        setLoadingMore(false);
        onScrollEnd();
      }, 300);
    };
    window.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      window.removeEventListener('scroll', onScroll);
      if (timer) clearTimeout(timer);
    };
  }, [onScrollEnd, phone]);

  useEffect(() => onWindowEvent('global-search', (d) => {
    if (typeof d?.searchTerm !== 'string') return;
    setSearch(d.searchTerm);
    if (d.type === 'product') setCategory('All');
  }), []);

  return {
    tab, setTab, view, setView, tabs, phone, search, setSearch, category, setCategory, subCategory, setSubCategory, lowOnly, setLowOnly,
    setExpanded, toggleExpanded, bulkCols, damagedShown, tabProducts, rows, totals, chips, subChips, early, visible, shown, loadingMore, onScrollEnd,
    selected, setSelected, toggleSelected, toggleVisible,
  };
}
