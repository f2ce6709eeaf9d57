// The Customer Hub: customers who bought in a range or still owe, their segment, favourites and
// history, the loyalty lists, the CSV export and the entry to WhatsApp campaigns.
import { lazy, Suspense, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../core/utils';
import { holdsStrict, isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { safeLocalStorage } from '../core/env/browserEnv';
import { getLoyaltySettings } from '../sales/totals';
import { getCompanyEffectiveSettings, isDefaultCompanyId } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { deleteLocalRecord } from '../sync/localWrite';
import { readParam } from '../sync/settingsParams';
import { useLiveQuery } from '../sync/useLiveQuery';
import { billsByPhone, customerActivity, isVip, quickMessage, type CustomerRow, type Segment } from './customerActivity';

export type { CustomerRow };
import { customersCsv, DEFAULT_EXPORT_FIELDS, type ExportFields } from './csvExport';
import { lanSend } from '../core/views/lanSend';
import type { Row } from './ledgerRules';
import { saveSharedKeys } from './sharedKeys';
import { addCustomerTexts } from './texts';
import { addCustomerHubTexts } from './hubTexts';
import { DateRangeBar, Dialog, buttonClass, inputClass, primaryClass, useCompanyData, type DateRange } from './ui';
import { chatLink, openExternalUrl } from './whatsapp';
import { saveFileToDevice } from '../core/files/saveFile';

const CampaignDialog = lazy(() => import('./CampaignDialog'));
addCustomerTexts();
addCustomerHubTexts();

export const OPEN_CAMPAIGN_KEY = 'kestrova_open_wa_campaign';
type Chip = 'all' | 'favorites' | Segment;
const CHIPS: Chip[] = ['all', 'favorites', 'sales', 'service', 'wholesale', 'credit', 'shipping'];

function downloadText(name: string, text: string) {
  void saveFileToDevice(name, text, 'text/csv;charset=utf-8').catch((error) => console.warn('[Customers] download failed:', error));
}

export default function CustomersView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, perms, showToast, requestConfirm, setCurrentView, handlers, logAction, seller } = props;
  const store = useStoreContext();
  const { activeStore, activeCompanyId } = store;
  const { invoices, customers: scoped } = useCompanyData();
  const subject = { role: currentUser.role, permissions: perms };
  const today = getTodayIST();
  const [range, setRange] = useState<DateRange>({ from: today, to: today });
  const [tab, setTab] = useState<'directory' | 'loyalty'>('directory');
  const [chip, setChip] = useState<Chip>('all');
  const [search, setSearch] = useState('');
  const [expanded, setExpanded] = useState<string | null>(null);
  const [exporting, setExporting] = useState(false);
  const [fields, setFields] = useState<ExportFields>(DEFAULT_EXPORT_FIELDS);
  // the dashboard's shortcut asks for the newest campaign once
  const [campaignOpen, setCampaignOpen] = useState<false | 'dashboard' | 'newest'>(() => {
    const ls = safeLocalStorage();
    if (ls?.getItem(OPEN_CAMPAIGN_KEY) !== '1') return false;
    ls.removeItem(OPEN_CAMPAIGN_KEY);
    return 'newest';
  });
  const [favorites, setFavorites] = useState<string[]>([]);
  // taps on the stars can come faster than their saves: each tap works on the latest list, the saves
  // go one after another, and a stored list arriving while some are still out does not undo a tap
  const favLatest = useRef<string[]>([]);
  const favSaves = useRef({ pending: 0, chain: Promise.resolve() });

  const settings = activeStore?.settings ?? null;
  const mainCompany = isDefaultCompanyId(activeCompanyId, settings, activeStore?.id);
  const loyaltyRows = useLiveQuery(async () => (mainCompany ? [] : ((await localDb.customer_loyalty_points.where('companyId').equals(String(activeCompanyId)).toArray()) as Row[])), [activeCompanyId, mainCompany]);
  const priceLists = useLiveQuery(async () => (await localDb.price_lists.toArray()) as Row[], []) ?? [];

  useEffect(() => {
    void (async () => {
      const stored = settings?.favorite_customer_ids ?? (await readParam('favorite_customer_ids'));
      if (Array.isArray(stored) && favSaves.current.pending === 0) {
        favLatest.current = stored.map(String);
        setFavorites(favLatest.current);
      }
    })();
  }, [settings?.favorite_customer_ids]);

  useEffect(() => {
    const onSearch = (e: Event) => {
      const d = (e as CustomEvent).detail;
      if (d?.type === 'customer' && d.searchTerm) {
        setSearch(String(d.searchTerm));
        setTab('directory');
      }
    };
    window.addEventListener('global-search', onSearch);
    return () => window.removeEventListener('global-search', onSearch);
  }, []);

  const customers = useMemo((): Row[] => {
    if (mainCompany) return scoped;
    const points = new Map((loyaltyRows ?? []).map((r) => [String(r.customerId), Number(r.points) || 0]));
    return scoped.map((c) => ({ ...c, points: points.get(String(c.id)) ?? 0 }));
  }, [scoped, loyaltyRows, mainCompany]);
  const byPhone = useMemo(() => billsByPhone(invoices), [invoices]);
  const withActivity: CustomerRow[] = useMemo(() => customers.map((c) => ({ ...c, activity: customerActivity(byPhone.get(String(c.phone ?? '')) ?? [], range.from, range.to) })), [customers, byPhone, range.from, range.to]);
  const rows = useMemo(() => withActivity.filter((c) => c.activity.visitCount > 0 || c.activity.balanceDue > 0)
    .sort((a, b) => b.activity.balanceDue - a.activity.balanceDue || b.activity.totalSpend - a.activity.totalSpend), [withActivity]);
  const favSet = new Set(favorites);
  const q = search.toLowerCase();
  const shown = rows.filter((c) => (chip === 'all' || (chip === 'favorites' ? favSet.has(String(c.id)) : c.activity.segment === chip))
    && (String(c.name ?? '').toLowerCase().includes(q) || String(c.phone ?? '').includes(search)));
  const toCollect = rows.reduce((s, c) => s + c.activity.balanceDue, 0);

  const sendWhatsApp = (c: Row, kind: string) => {
    const digits = String(c.phone ?? '').replace(/\D/g, '');
    if (!digits) return showToast(t('customerHub.noPhone'), 'error');
    void openExternalUrl(chatLink(digits.length === 10 ? `91${digits}` : digits, quickMessage(kind, String(c.name ?? '')))).catch((e) => console.warn('[Customers] WhatsApp failed:', e));
  };
  const toggleFavorite = async (c: Row) => {
    const id = String(c.id);
    const had = favLatest.current.includes(id);
    favLatest.current = had ? favLatest.current.filter((f) => f !== id) : [...favLatest.current, id];
    setFavorites(favLatest.current);
    const saves = favSaves.current;
    saves.pending += 1;
    const saved = saves.chain.then(() => saveSharedKeys(store, { favorite_customer_ids: favLatest.current }));
    saves.chain = saved.catch(() => undefined).finally(() => { saves.pending -= 1; });
    await saved;
    showToast(had ? t('customerHub.removedFavorite') : t('customerHub.addedFavorite', { name: c.name || t('customerHub.customer') }), 'success');
  };
  const remove = (c: Row) => requestConfirm(t('customerHub.deleteTitle'), t('customerHub.deleteAsk'), () => {
    void (async () => {
      try {
        await deleteLocalRecord('customers', String(c.id), { storeId: activeStore?.id ?? null });
        lanSend('customer_deleted', { id: c.id, deleted_at: new Date().toISOString() });
        logAction('customer_delete', { entity: 'customer', entityId: String(c.phone ?? ''), metadata: { name: c.name } } as never);
        showToast(t('customerHub.deleted'), 'success');
      } catch (error) {
        console.warn('[Customers] Delete failed:', error);
      }
    })();
  });
  const doExport = () => {
    downloadText('customer_export.csv', customersCsv(shown.map((c) => ({ ...c, totalSpend: c.activity.totalSpend })), fields));
    setExporting(false);
    showToast(t('views.customersExported'), 'success');
  };
  const openCampaigns = () => {
    if (!isOwnerRole(currentUser.role) && !holdsStrict(subject, 'vouchersView')) return showToast(t('customerHub.noCampaignRight'), 'error');
    setCampaignOpen('dashboard');
  };

  const effective = getCompanyEffectiveSettings(settings, activeCompanyId, seller);
  const loyalty = getLoyaltySettings(effective.loyalty ? effective : seller);
  const priceName = (c: Row) => priceLists.find((p) => Number(p.id) === Number(c.priceListId))?.name ?? t('customerHub.defaultPrice');
  // the stored type stays in English; the two built-in ones read in the language
  const typeName = (c: Row) => (!c.type || c.type === 'Retail' ? t('customerHub.retail') : c.type === 'Wholesale' ? t('customerHub.wholesale') : String(c.type));
  const histories = (c: Row) => (byPhone.get(String(c.phone ?? '')) ?? []).filter((i) => i.type !== 'credit_note').sort((a, b) => String(b.date).localeCompare(String(a.date)));

  return (
    <div className="mx-auto max-w-6xl space-y-4 p-4">
      <header className="flex flex-wrap items-end justify-between gap-3">
        <div><h1 className="text-2xl font-bold">{t('views.customerHub')}</h1><p className="text-sm text-gray-500">{t('views.customerHubSubtitle')}</p></div>
        <DateRangeBar range={range} onChange={setRange} />
      </header>
      <section className="rounded-xl bg-indigo-600 p-4 text-white">
        <p className="text-sm">{t('customerHub.toCollect', { range: range.from === range.to ? range.from : t('customerHub.rangeTo', { from: range.from, to: range.to }) })}</p>
        <p className="text-3xl font-bold" data-testid="customers-to-collect">{formatCurrency(toCollect)}</p>
      </section>
      <div className="flex flex-wrap gap-2">
        {holdsStrict(subject, 'customersView') && <button type="button" className={buttonClass} onClick={() => setExporting(true)}>{t('customersView.export')}</button>}
        <div role="tablist" className="flex gap-1">
          <button role="tab" aria-selected={tab === 'directory'} type="button" className={`${buttonClass} aria-selected:bg-indigo-50`} onClick={() => setTab('directory')}>{t('customersView.directory')}</button>
          <button role="tab" aria-selected={tab === 'loyalty'} type="button" className={`${buttonClass} aria-selected:bg-indigo-50`} onClick={() => setTab('loyalty')}>{t('customersView.loyalty')}</button>
        </div>
        {(isOwnerRole(currentUser.role) || holdsStrict(subject, 'vouchersView')) && <button type="button" className={primaryClass} onClick={openCampaigns}>{t('customersView.campaign')}</button>}
      </div>

      {tab === 'directory' ? (
        <section className="space-y-3">
          <div className="flex flex-wrap gap-1">
            {CHIPS.map((id) => <button key={id} type="button" aria-pressed={chip === id} className={`${buttonClass} aria-pressed:bg-indigo-50`} onClick={() => setChip(id)}>{id === 'favorites' ? `${t('customerHub.chip.favorites')} (${favorites.length})` : t(`customerHub.chip.${id}`)}</button>)}
          </div>
          <input type="search" aria-label={t('customersView.search')} placeholder={t('customersView.search')} className={inputClass} value={search} onChange={(e) => setSearch(e.target.value)} />
          {shown.length === 0 && <p className="p-4 text-center text-sm text-gray-500">{t('customersView.none')}</p>}
          <ul className="divide-y rounded-xl border">
            {shown.map((c) => {
              const id = String(c.id);
              const fav = favSet.has(id);
              const all = histories(c);
              return (
                <li key={id} data-testid="customer-row">
                  <div className="flex cursor-pointer flex-wrap items-center gap-3 p-3 text-sm" onClick={() => setExpanded(expanded === id ? null : id)}>
                    <button type="button" aria-label={fav ? t('customerHub.favorited') : t('customerHub.addFavorite')} className="text-lg" onClick={(e) => { e.stopPropagation(); void toggleFavorite(c); }}>{fav ? '★' : '☆'}</button>
                    <div className="min-w-40 flex-1">
                      <p className="font-medium">{String(c.name ?? '')}{fav && <span className="ml-1 rounded bg-amber-100 px-1 text-xs">{t('customerHub.vip')}</span>}</p>
                      <p className="text-xs text-gray-500">{String(c.phone ?? '')}{c.mPin ? ` · M-PIN: ${c.mPin}` : ''}</p>
                    </div>
                    <span className="text-xs text-gray-500">{String(c.street || c.address || t('customerHub.noAddress'))}</span>
                    <span className="text-xs">{String(c.group || t('customerHub.noGroup'))}</span>
                    <span className={c.type === 'Wholesale' ? 'font-semibold text-purple-700' : ''}>{typeName(c)}</span>
                    <span className="text-xs">{priceName(c)}</span>
                    <span>{formatCurrency(c.activity.totalSpend)}</span>
                    <span className={c.activity.balanceDue > 0 ? 'font-semibold text-red-700' : 'text-emerald-700'}>{c.activity.balanceDue > 0 ? t('customerHub.due', { amount: formatCurrency(c.activity.balanceDue) }) : t('customerHub.settled')}</span>
                    {holdsStrict(subject, 'customersDelete') && <button type="button" className="text-xs text-red-600" onClick={(e) => { e.stopPropagation(); remove(c); }}>{t('customerHub.remove')}</button>}
                  </div>
                  {expanded === id && (
                    <div className="grid gap-3 bg-gray-50 p-3 text-sm md:grid-cols-3">
                      <div className="space-y-1">
                        <a className={buttonClass + ' inline-block md:hidden'} href={`tel:${String(c.phone).startsWith('+') ? c.phone : `+91${c.phone}`}`}>{t('customerHub.call')}</a>
                        <button type="button" className={buttonClass} onClick={() => sendWhatsApp(c, fav ? 'favorite' : '')}>{fav ? t('customerHub.vipWhatsApp') : t('customerHub.whatsApp')}</button>
                        <button type="button" className={buttonClass} onClick={() => void toggleFavorite(c)}>{fav ? t('customerHub.favoritedShort') : t('customerHub.addFavorite')}</button>
                        <h3 className="pt-2 font-semibold">{t('customerHub.lifetime')}</h3>
                        <p>{t('customerHub.totalInvoices', { n: all.length })}</p>
                        <p>{t('customerHub.totalRevenue', { amount: formatCurrency(all.reduce((s, i) => s + (Number(i.grandTotal) || 0), 0)) })}</p>
                        <p>{t('customerHub.balance', { amount: c.activity.balanceDue > 0 ? formatCurrency(c.activity.balanceDue) : t('customerHub.settled') })}</p>
                      </div>
                      <div className="space-y-1">
                        <h3 className="font-semibold">{t('customerHub.profile')}</h3>
                        <p>{t('customerHub.address', { value: String(c.street || c.address || '-') })}</p><p>{t('customerHub.gstin', { value: String(c.gstin || '-') })}</p><p>{t('customerHub.group', { value: String(c.group || '-') })}</p><p>{t('customerHub.type', { value: typeName(c) })}</p>
                      </div>
                      <div>
                        <h3 className="font-semibold">{t('customerHub.history')}</h3>
                        {all.length === 0 ? <p>{t('customerHub.noInvoices')}</p> : (
                          <ul>{all.map((i) => (
                            <li key={i.id}><button type="button" className="w-full text-left hover:underline" onClick={() => { (handlers.onViewInvoice as ((inv: Row) => void) | undefined)?.(i); setCurrentView('invoices'); }}>
                              {String(i.invoiceNo || i.number || '')} · {new Date(i.date).toLocaleDateString('en-IN')} · {formatCurrency(i.grandTotal)} · {String(i.category ?? '')}
                            </button></li>))}</ul>
                        )}
                      </div>
                    </div>
                  )}
                </li>
              );
            })}
          </ul>
        </section>
      ) : (
        <section className="grid gap-4 md:grid-cols-3">
          {loyalty.enabled && (
            <div className="rounded-xl border p-3">
              <h2 className="font-semibold">{t('customerHub.pointsTitle')}</h2>
              <p className="text-xs text-gray-500">{t('customerHub.pointsHint', { value: formatCurrency(loyalty.rupeesPerPoint), n: customers.filter((c) => Number(c.points) > 0).length })}</p>
              {customers.filter((c) => Number(c.points) > 0).length === 0 ? <p className="text-sm">{t('customerHub.noPoints')}</p> : (
                <ul className="text-sm">{customers.filter((c) => Number(c.points) > 0).sort((a, b) => Number(b.points) - Number(a.points)).map((c) => <li key={c.id} className="flex justify-between"><span>{String(c.name ?? '')}</span><span>{t('customerHub.pointsRow', { n: Number(c.points), value: formatCurrency(Number(c.points) * loyalty.rupeesPerPoint) })}</span></li>)}</ul>
              )}
            </div>
          )}
          <div className="rounded-xl border p-3">
            <h2 className="font-semibold">{t('customerHub.vipTitle')}</h2>
            {rows.filter((c) => isVip(c.activity)).length === 0 ? <p className="text-sm">{t('customerHub.noVip')}</p> : rows.filter((c) => isVip(c.activity)).map((c) => (
              <div key={c.id} className="flex items-center justify-between text-sm"><span>{String(c.name ?? '')} · {formatCurrency(c.activity.totalSpend)} · {t('customerHub.visits', { n: c.activity.visitCount })}</span><button type="button" className={buttonClass} onClick={() => sendWhatsApp(c, 'vip')}>{t('customerHub.sendOffer')}</button></div>
            ))}
          </div>
          <div className="rounded-xl border p-3">
            <h2 className="font-semibold">{t('customerHub.missTitle')}</h2>
            {rows.filter((c) => c.activity.daysSinceLastVisit > 30 && c.activity.visitCount > 0).length === 0 ? <p className="text-sm">{t('customerHub.noMiss')}</p>
              : rows.filter((c) => c.activity.daysSinceLastVisit > 30 && c.activity.visitCount > 0).map((c) => (
                <div key={c.id} className="flex items-center justify-between text-sm"><span>{String(c.name ?? '')} · {new Date(String(c.activity.lastVisit)).toLocaleDateString('en-IN')} · {t('customerHub.daysAgo', { n: c.activity.daysSinceLastVisit })}</span><button type="button" className={buttonClass} onClick={() => sendWhatsApp(c, 'miss_you')}>{t('customerHub.sendMiss')}</button></div>
              ))}
          </div>
        </section>
      )}

      {exporting && (
        <Dialog title={t('customerHub.exportTitle')} subtitle={t('customerHub.exportHint')} onClose={() => setExporting(false)}>
          {(['name', 'phone', 'address', 'email', 'gstin', 'group', 'totalSpend'] as (keyof ExportFields)[]).map((k) => (
            <label key={k} className="flex items-center gap-2 text-sm"><input type="checkbox" checked={fields[k]} onChange={(e) => setFields({ ...fields, [k]: e.target.checked })} />{t(`customerHub.field.${k}`)}</label>
          ))}
          <button type="button" className={`${primaryClass} mt-3 w-full py-2`} onClick={doExport}>{t('customerHub.downloadCsv')}</button>
        </Dialog>
      )}
      {campaignOpen && (
        <Suspense fallback={null}>
          <CampaignDialog {...props} rows={rows} allCustomers={customers} favorites={favorites} filterChip={chip} toDate={range.to} openNewest={campaignOpen === 'newest'} onClose={() => setCampaignOpen(false)} />
        </Suspense>
      )}
    </div>
  );
}
