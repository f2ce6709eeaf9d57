// Supplier Management: the supplier directory of the active company, each supplier's bills and
// what is still owed, payments against a bill or the balance, and the statement PDF.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, generateId, getTodayIST } from '../core/utils';
import { holdsStrict } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { findOtherSupplierKind, buildSupplierStockKinds, type SupplierKind } from '../products/supplierStock';
import { sayDuplicateSupplier } from '../products/supplierStockTexts';
import { downloadSupplierStatement } from './purchasePdf';
import { StatementShareButton } from './StatementShareButton';
import { SupplierPayDialog, type PayTarget } from './SupplierPayDialog';
import { SupplierProfilePanel } from './SupplierProfilePanel';
import { RecordPurchaseDialog } from './RecordPurchaseDialog';
import './recordPurchaseTexts';
import './supplierTexts';
import { revertAllSupplierPayouts } from './supplierPayoutRevert';
import { billDue, billStatus, billTotal, isPurchaseBill, supplierBalance, belongsToSupplier } from './supplierBalance';
import { Dialog, buttonClass, dangerClass, ddmmyyyy, inputClass, primaryClass, usePurchaseData } from './ui';
import { DateField } from '../core/ui/DateField';

const PAN = /^[A-Z]{5}[0-9]{4}[A-Z]$/;

export default function SuppliersView(props: FrameViewProps) {
  const { currentUser, perms, showToast, requestConfirm, seller, logAction } = props;
  const data = usePurchaseData(seller);
  const { t } = useTranslation();
  const who = { role: currentUser.role, permissions: perms };
  const canSee = holdsStrict(who, 'vendorsView');
  const canCreate = holdsStrict(who, 'vendorsCreate');
  const canDelete = holdsStrict(who, 'vendorsDelete');
  const canPay = holdsStrict(who, 'vendorPayoutsCreate');
  const [tab, setTab] = useState<'inventory' | 'service'>('inventory');
  const [search, setSearch] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);
  const [pay, setPay] = useState<PayTarget | null>(null);
  const [recording, setRecording] = useState(false);
  const [range, setRange] = useState({ from: `${getTodayIST().slice(0, 8)}01`, to: getTodayIST() });
  const money = (n: number) => (canSee ? formatCurrency(n) : '****');

  const listed = useMemo(() => data.suppliers
    .filter((s) => (s.vendorType === 'service' ? 'service' : 'inventory') === tab)
    .filter((s) => !search || String(s.name ?? '').toLowerCase().includes(search.toLowerCase()) || String(s.phone ?? '').includes(search))
    .map((s) => ({ s, balance: supplierBalance(s, data.purchases), items: data.purchases.filter((p) => isPurchaseBill(p) && belongsToSupplier(p, s)).reduce((n, p) => n + ((p.items as unknown[] | undefined)?.length ?? 0), 0) }))
    .sort((a, b) => String(a.s.name).localeCompare(String(b.s.name))), [data.suppliers, data.purchases, tab, search]);

  const open = openId ? data.suppliers.find((s) => s.id === openId) ?? null : null;
  const openBills = open ? data.purchases.filter((p) => isPurchaseBill(p) && belongsToSupplier(p, open)).sort((a, b) => String(b.date).localeCompare(String(a.date))) : [];
  const openBalance = open ? supplierBalance(open, data.purchases) : null;
  const tds = { enabled: data.settings.tdsEnabled === true, rate: Number(data.settings.defaultTdsRate) || 0 };

  const remove = (s: LocalRow) => requestConfirm(t('suppliersView.deleteTitle'), t('suppliersView.deleteText'), () => void (async () => {
    // its payouts go back first; a failure there does not keep the supplier
    await revertAllSupplierPayouts({ vendorName: String(s.name ?? ''), companyId: data.companyId }).catch((error) => console.warn('[Suppliers] payout revert failed', error));
    await deleteLocalRecord('suppliers', s.id, { storeId: data.storeId });
    logAction('supplier_delete', { entity: 'supplier', entityId: String(s.id), entityLabel: String(s.name ?? '') });
    setOpenId(null);
    showToast(t('suppliersView.deleted'), 'success');
  })());
  const statement = async (s: LocalRow) => {
    try {
      await downloadSupplierStatement(data.settings, s, data.purchases, range.from, range.to);
      showToast(t('suppliersView.statementSaved'), 'success');
    } catch (error) {
      console.error('[SuppliersView] statement failed', error);
      showToast(t('suppliersView.statementFailed'), 'error');
    }
  };

  return (
    <div className="mx-auto max-w-5xl p-4" data-view="suppliers">
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
        <h1 className="text-xl font-bold">{t('topHeader.supplierManagement')}</h1>
        {canCreate && <button type="button" className={primaryClass} onClick={() => setAdding(true)}>{t('suppliersView.add')}</button>}
      </div>
      <div className="mb-3 flex flex-wrap gap-2">
        <button type="button" className={tab === 'inventory' ? primaryClass : buttonClass} onClick={() => setTab('inventory')}>{t('suppliersView.inventory')}</button>
        <button type="button" className={tab === 'service' ? primaryClass : buttonClass} onClick={() => setTab('service')}>{t('suppliersView.service')}</button>
        <input className="ml-auto rounded-lg border px-3 py-1.5 text-sm" placeholder={t('suppliersView.search')} value={search} onChange={(e) => setSearch(e.target.value)} />
      </div>
      {listed.length === 0 && <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-500">{t(tab === 'inventory' ? 'suppliersView.noInventory' : 'suppliersView.noService')}</p>}
      <ul className="divide-y rounded-lg border bg-white">
        {listed.map(({ s, balance, items }) => (
          <li key={String(s.id)}>
            <button type="button" className="flex w-full items-center justify-between p-3 text-left hover:bg-gray-50" onClick={() => setOpenId(String(s.id))}>
              <span><span className="font-semibold">{String(s.name)}</span>{s.shopName && s.shopName !== s.name ? <span className="text-sm text-gray-500"> · {String(s.shopName)}</span> : null}
                <span className="block text-xs text-gray-500">{items ? t('suppliersView.items', { n: items }) : '-'}</span></span>
              <span data-testid="supplier-pending" className={balance.due > 0 ? 'font-semibold text-red-600' : 'text-green-700'}>{balance.due > 0 ? money(balance.due) : t('suppliersView.clear')}</span>
            </button>
          </li>
        ))}
      </ul>
      {open && openBalance && (
        <Dialog title={String(open.shopName || open.name)} subtitle={t('suppliersView.billedPaid', { billed: money(openBalance.billed), paid: money(openBalance.paid) })} onClose={() => setOpenId(null)} wide>
          <div className="mb-3 flex flex-wrap items-center gap-2 text-sm">
            <span className="font-semibold">{t('suppliersView.balanceDue')} <span data-testid="supplier-due">{money(openBalance.due)}</span></span>
            {canPay && openBalance.due > 0 && <button type="button" className={primaryClass} onClick={() => setPay({ supplier: open, bill: null, due: openBalance.due })}>{t('suppliersView.payBalance')}</button>}
            {canPay && <button type="button" className={buttonClass} onClick={() => setRecording(true)}>{t('recordPurchase.open')}</button>}
            <DateField label={t('suppliersView.from')} value={range.from} onChange={(from) => setRange((r) => ({ ...r, from }))} />
            <DateField label={t('suppliersView.to')} value={range.to} onChange={(to) => setRange((r) => ({ ...r, to }))} />
            <button type="button" className={buttonClass} onClick={() => void statement(open)}>{t('suppliersView.statementPdf')}</button>
            <StatementShareButton store={data.settings} storeId={data.storeId} supplier={open} purchases={data.purchases} range={range} showToast={showToast} />
            {canDelete && <button type="button" className={dangerClass} onClick={() => remove(open)}>{t('suppliersView.delete')}</button>}
          </div>
          <SupplierProfilePanel key={String(open.id)} supplier={open} canEdit={canCreate} tdsOn={tds.enabled} storeId={data.storeId} showToast={showToast} logAction={logAction} />
          <table className="w-full text-sm">
            <thead><tr className="text-left text-gray-500"><th>{t('suppliersView.col.date')}</th><th>{t('suppliersView.col.bill')}</th><th className="text-right">{t('suppliersView.col.total')}</th><th className="text-right">{t('suppliersView.col.due')}</th><th className="pl-4">{t('suppliersView.col.status')}</th><th /></tr></thead>
            <tbody>
              {openBills.map((b) => (
                <tr key={String(b.id)} aria-label={t('suppliersView.billRow', { no: String(b.invoiceNo ?? '') })}>
                  <td>{ddmmyyyy(b.date)}</td><td>{String(b.invoiceNo ?? '')}</td><td className="text-right">{money(billTotal(b))}</td>
                  <td className="text-right">{money(billDue(b))}</td><td className="pl-4">{t(`suppliersView.status.${billStatus(b).status}`)}</td>
                  <td className="text-right">{canPay && billDue(b) > 0 && <button type="button" className={buttonClass} onClick={() => setPay({ supplier: open, bill: b, due: billDue(b) })}>{t('suppliersView.pay')}</button>}</td>
                </tr>
              ))}
            </tbody>
          </table>
          {openBills.length === 0 && <p className="p-3 text-sm text-gray-500">{t('suppliersView.noRecords')}</p>}
        </Dialog>
      )}
      {pay && <SupplierPayDialog target={pay} storeId={data.storeId} companyId={data.companyId} userId={currentUser.id ? String(currentUser.id) : null} tds={tds} showToast={showToast} onClose={() => setPay(null)} />}
      {recording && open && <RecordPurchaseDialog supplier={open} data={data} showToast={showToast} requestConfirm={requestConfirm} logAction={logAction} onClose={() => setRecording(false)} />}
      {adding && <AddSupplierDialog data={data} tab={tab} showToast={showToast} onClose={() => setAdding(false)} />}
    </div>
  );
}

function AddSupplierDialog(props: { data: ReturnType<typeof usePurchaseData>; tab: 'inventory' | 'service'; onClose: () => void; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const [f, setF] = useState({ name: '', shopName: '', phone: '', gstin: '', pan: '', address: '', upiId: '' });
  const set = (k: keyof typeof f) => (e: { target: { value: string } }) => setF((x) => ({ ...x, [k]: e.target.value }));
  const save = async () => {
    const name = f.name.trim();
    if (!name) return props.showToast(t('suppliersView.nameRequired'), 'error');
    if (f.pan && !PAN.test(f.pan.trim().toUpperCase())) return props.showToast(t('suppliersView.badPan'), 'error');
    const kind: SupplierKind = props.tab === 'service' ? 'service-standard' : 'sales-standard';
    const other = findOtherSupplierKind(name, kind, buildSupplierStockKinds(props.data.products, [], props.data.suppliers));
    if (other) return props.showToast(sayDuplicateSupplier(name, other), 'error');
    if (props.data.suppliers.some((s) => String(s.name ?? '').trim().toLowerCase() === name.toLowerCase())) return props.showToast(t('suppliersView.duplicate'), 'error');
    await saveLocalRecord('suppliers', {
      id: generateId(), name, shopName: f.shopName.trim() || name, phone: f.phone.trim(), gstin: f.gstin.trim().toUpperCase(), pan: f.pan.trim().toUpperCase(), address: f.address.trim(),
      upiId: f.upiId.trim(), vendorType: props.tab, supplierBucket: kind, companyId: props.data.companyId, storeId: props.data.storeId, dailyPayments: {}, created_at: new Date().toISOString(),
    }, { action: 'INSERT' });
    props.showToast(t('suppliersView.added', { name }), 'success');
    props.onClose();
  };
  return (
    <Dialog title={t('suppliersView.addTitle')} onClose={props.onClose}>
      <div className="space-y-2 text-sm">
        <label className="block">{t('suppliersView.name')}<input className={inputClass} value={f.name} onChange={set('name')} /></label>
        <label className="block">{t('suppliersView.shopName')}<input className={inputClass} value={f.shopName} onChange={set('shopName')} /></label>
        <label className="block">{t('suppliersView.phone')}<input className={inputClass} inputMode="tel" value={f.phone} onChange={set('phone')} /></label>
        <label className="block">{t('suppliersView.gstin')}<input className={inputClass} value={f.gstin} onChange={set('gstin')} /></label>
        <label className="block">{t('suppliersView.pan')}<input className={inputClass} value={f.pan} onChange={set('pan')} /></label>
        <label className="block">{t('suppliersView.address')}<input className={inputClass} value={f.address} onChange={set('address')} /></label>
        <label className="block">{t('suppliersView.upiId')}<input className={inputClass} value={f.upiId} onChange={set('upiId')} /></label>
        <div className="flex justify-end gap-2"><button type="button" className={buttonClass} onClick={props.onClose}>{t('suppliersView.cancel')}</button><button type="button" className={primaryClass} onClick={() => void save()}>{t('suppliersView.save')}</button></div>
      </div>
    </Dialog>
  );
}
