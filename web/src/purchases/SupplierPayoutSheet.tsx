// A supplier's sheet in Supplier Pay: its days newest first, each payable by line or by day, with
// the unlock of a settled day behind the owner's password.
import { useContext, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AuthContext } from '../auth';
import { openExternalUrl } from '../core/platform/openExternal';
import { formatCurrency } from '../core/utils';
import { holdsStrict } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { dayPaymentOf, isStandardStockProduct } from './payables';
import { dayCard, paymentUpdateText } from './payoutBook';
import { ClearBalanceDialog, PayDialog, UnlockDialog, type PayAnswer, type PayRequest } from './PayoutDialogs';
import { PayoutDayCard, type DayActions } from './PayoutDayCard';
import { addDaySplit, markDayUnpaid, payDayLines, changeDayBills, setDayField, unpayDayLine, type PayoutContext } from './payoutOperations';
import { MAX_DAY_BILLS, keepSupplierImage } from './supplierImages';
import { supplierMatches, type SupplierDay, type SupplierDueRow } from './supplierDues';
import { SupplierProfilePanel } from './SupplierProfilePanel';
import { PayoutVisionRobot } from './PayoutVisionRobot';
import { sharePhone, whatsappUrl } from './purchaseShare';
import { Dialog, buttonClass } from './ui';
import './payoutTexts';
import './supplierImageTexts';
import { purchaseErrorText } from './purchaseErrors';

type Pending = { kind: 'pay'; day: SupplierDay; indexes: number[]; req: PayRequest } | { kind: 'split'; day: SupplierDay; remaining: number } | { kind: 'unlock'; day: SupplierDay };

interface Step {
  (): Promise<unknown>;
}

export function SupplierPayoutSheet({ row, ctx, props, settings, products, onClose }: {
  row: SupplierDueRow; ctx: PayoutContext; props: FrameViewProps; settings: Record<string, unknown>; products: readonly LocalRow[]; onClose: () => void;
}) {
  const { t } = useTranslation();
  const auth = useContext(AuthContext);
  const [unpaidOnly, setUnpaidOnly] = useState(false);
  const [unlocked, setUnlocked] = useState<Set<string>>(new Set());
  const [pending, setPending] = useState<Pending | null>(null);
  const standard = ctx.mode === 'standard';
  const supplier = row.supplier;
  const toast = props.showToast;
  const shopName = String(settings.companyName || settings.storeName || settings.name || 'Us');
  const canEditProfile = holdsStrict({ role: props.currentUser.role, permissions: props.perms }, 'vendorsCreate');
  const statementShop = String(settings.storeName || settings.name || 'My Shop');

  // the page behind the sheet stays put
  useEffect(() => {
    const before = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = before;
    };
  }, []);

  const days = row.days.map((d) => ({ d, pay: dayPaymentOf(supplier, d.date) }));
  const billsOf = (date: string): string[] => {
    const list = (supplier?.dailyBills as Record<string, unknown> | undefined)?.[date];
    return Array.isArray(list) ? list.filter((b): b is string => typeof b === 'string' && b !== '') : [];
  };
  const unpaid = days.filter(({ d, pay }) => dayCard(d, pay).due > 0.0001);
  const shown = unpaidOnly ? unpaid : days;
  const run = async (step: Step, done?: string) => {
    try {
      await step();
      if (done) toast(done, 'success');
    } catch (error) {
      toast(purchaseErrorText(error, t('payouts.failed')), 'error');
    }
  };

  const confirmPay = async (p: Extract<Pending, { kind: 'pay' }>, a: PayAnswer) => {
    await run(async () => {
      const r = await payDayLines(ctx, p.day, { indexes: p.indexes, mode: a.mode, ref: a.ref, source: standard ? a.source : 'business' });
      const personal = standard && a.source === 'personal' ? t('payouts.personalSuffix') : '';
      const mode = a.mode.toUpperCase();
      const msg = p.req.day ? (p.indexes.length === p.day.items.length ? t('payouts.allPaidVia', { mode }) : t('payouts.kPaidVia', { k: p.indexes.length, mode })) : t('payouts.itemPaidVia', { mode });
      toast(msg + personal, 'success');
      if (r.warning) toast(r.warning, 'warning');
    });
    setPending(null);
  };

  const unlock = async (day: SupplierDay, name: string, reason: string) => {
    const ok = await (auth?.requireOwnerReauth?.(t('payouts.reauthReason', { date: day.date })) ?? Promise.resolve(false));
    if (!ok) return;
    props.logAction('vendor_payment_unlock', {
      entity: 'vendor_payment', entityId: String(supplier?.id ?? 'unknown'), entityLabel: `${row.name} [${day.date}]`,
      metadata: { date: day.date, reason, author: name, signedInUser: props.currentUser.id ?? null, signedInName: props.currentUser.name ?? null },
    });
    setUnlocked(new Set([...unlocked, day.date]));
    setPending(null);
    toast(t('payouts.unlocked'), 'success');
  };

  const notStandard = products.filter((p) => supplierMatches(p.vendor, supplier ?? { name: row.name }) && !isStandardStockProduct(p));
  const moveToStandard = () => props.requestConfirm(t('payouts.moveConfirm'), t('payouts.moveText', { n: notStandard.length, name: row.name }), () => void (async () => {
    try {
      for (const p of notStandard) await saveLocalRecord('products', { ...p, createdFromBill: false, stockMode: 'standard' }, { action: 'UPDATE' });
      toast(t('payouts.moved', { n: notStandard.length }), 'success');
    } catch (error) {
      console.error('[VendorPayouts] move to Standard failed', error);
      toast(t('payouts.moveFailed'), 'error');
    }
  })());

  // statements are drawn only when asked for, so the PDF code loads then
  const savePdf = async (which: SupplierDay | 'all') => {
    try {
      const [pdf, { saveFileToDevice }, { isAndroidShell }] = await Promise.all([import('./dailyStatementPdf'), import('../core/files/saveFile'), import('../core/platform')]);
      let blob: Blob;
      if (which === 'all') {
        const all = days.map(({ d, pay }) => pdf.statementDay(d, pay));
        blob = await pdf.buildDailyPurchaseAllDatesPdfBlob({ shopName: statementShop, supplierName: row.name, days: all, grand: pdf.grandTotals(all) });
      } else {
        const st = pdf.statementDay(which, dayPaymentOf(supplier, which.date));
        blob = await pdf.buildDailyPurchaseStatementPdfBlob({ shopName: statementShop, supplierName: row.name, date: st.date, rows: st.rows, totals: st.totals, paymentMode: st.paymentMode });
      }
      await saveFileToDevice(pdf.statementFileName(row.name, which === 'all' ? 'all-dates' : which.date), blob, 'application/pdf');
      if (!isAndroidShell()) toast(which === 'all' ? t('payouts.allPdfSaved') : t('payouts.dayPdfSaved'), 'success');
    } catch (error) {
      console.error('[VendorPayouts] statement PDF failed', error);
      toast(t('payouts.pdfFailed'), 'error');
    }
  };

  const actionsFor = (day: SupplierDay): DayActions => ({
    payLine: (i) => {
      if (!ctx.supplierName) return toast(t('payouts.noSupplier'), 'error');
      const l = day.items[i];
      setPending({ kind: 'pay', day, indexes: [i], req: { title: t('payouts.payItem'), subtitle: l.name, amount: l.total, standard, day: false } });
    },
    unpayLine: (i) => void run(() => unpayDayLine(ctx, day, i), t('payouts.itemUnpaid')),
    payDay: (indexes) => {
      if (!ctx.supplierName) return toast(t('payouts.noSupplier'), 'error');
      if (indexes.length === 0) return toast(t('payouts.noLines'), 'error');
      const amount = indexes.reduce((s, i) => s + day.items[i].total, 0);
      const subtitle = indexes.length === day.items.length ? t('payouts.allLines') : t('payouts.payingK', { k: indexes.length, n: day.items.length });
      setPending({ kind: 'pay', day, indexes, req: { title: t('payouts.payDay'), subtitle, amount, standard, day: true } });
    },
    markUnpaid: () => void run(() => markDayUnpaid(ctx, day), t('payouts.allUnpaid')),
    setField: (field, value) => void run(() => setDayField(ctx, day, field, value)),
    clearBalance: (remaining) => setPending({ kind: 'split', day, remaining }),
    unlock: () => setPending({ kind: 'unlock', day }),
    share: () => {
      const pay = dayPaymentOf(supplier, day.date);
      const text = paymentUpdateText({ shop: shopName, supplier: row.name, cost: day.cost, date: day.date, mode: pay?.mode, source: pay?.paymentSource, ref: pay?.ref, items: day.items });
      // the whole text is percent-encoded, so & # + and line breaks reach the supplier as written
      void openExternalUrl(whatsappUrl(sharePhone(supplier?.whatsapp || supplier?.phone) ?? '', text));
    },
    pdf: standard ? undefined : () => void savePdf(day),
    attachProof: async (file) => {
      try {
        const url = await keepSupplierImage({ file, kind: 'proof', storeId: ctx.storeId, supplierId: String(supplier?.id ?? ''), day: day.date, toast });
        await setDayField(ctx, day, 'screenshot', url);
      } catch (error) {
        toast(error instanceof Error ? error.message : t('supplierImages.proofFailed'), 'error');
      }
    },
    addBill: async (file) => {
      if (billsOf(day.date).length >= MAX_DAY_BILLS) return toast(t('supplierImages.maxBills'), 'warning');
      try {
        const url = await keepSupplierImage({ file, kind: 'bill', storeId: ctx.storeId, supplierId: String(supplier?.id ?? ''), day: day.date, toast });
        if (await changeDayBills(ctx, day.date, { add: url })) toast(t('supplierImages.billAdded'), 'success');
        else toast(t('supplierImages.maxBills'), 'warning');
      } catch (error) {
        toast(error instanceof Error ? error.message : t('supplierImages.billFailed'), 'error');
      }
    },
    removeBill: (i) => void run(() => changeDayBills(ctx, day.date, { remove: i }), t('supplierImages.billRemoved')),
  });

  return (
    <Dialog title={row.name} subtitle={t('payouts.sheetTitle')} onClose={onClose} wide>
      {supplier && <SupplierProfilePanel key={String(supplier.id)} supplier={supplier} canEdit={canEditProfile} tdsOn={settings.tdsEnabled === true} storeId={ctx.storeId} showToast={toast} logAction={props.logAction} />}
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2 text-sm">
        <h3 className="font-semibold">{standard ? t('payouts.historyStandard') : t('payouts.historyDaily')}</h3>
        {notStandard.length > 0 && <button type="button" className={buttonClass} title={t('payouts.moveStandardTitle')} onClick={moveToStandard}>{t('payouts.moveStandard')}</button>}
        {!standard && days.length > 0 && <button type="button" className={buttonClass} title={t('payouts.allPdfTitle')} onClick={() => void savePdf('all')}>{t('payouts.allPdf')}</button>}
        <label className="flex items-center gap-2" title={t('payouts.unpaidOnlyHint')}>
          <input type="checkbox" role="switch" checked={unpaidOnly} onChange={(e) => setUnpaidOnly(e.target.checked)} />
          {t('payouts.unpaidOnly')}
          {unpaidOnly && <span className="text-gray-500">{t('payouts.unpaidCount', { x: unpaid.length, y: days.length })}</span>}
        </label>
      </div>
      <p className="mb-2 text-sm">{t('payouts.colPending')}: <strong data-testid="sheet-pending">{formatCurrency(unpaid.reduce((s, { d, pay }) => s + dayCard(d, pay).due, 0))}</strong></p>
      {days.length === 0 && <p className="text-sm text-gray-500">{t('payouts.noHistory')}</p>}
      {days.length > 0 && shown.length === 0 && <p className="text-sm text-gray-500">{t('payouts.noUnpaid')}</p>}
      <div className="space-y-3">
        {shown.map(({ d, pay }) => (
          <PayoutDayCard key={d.date} day={d} payment={pay} bills={billsOf(d.date)} unlocked={unlocked.has(d.date)} standard={standard} actions={actionsFor(d)} toast={(m, type) => toast(m, type ?? 'info')}
            tools={<PayoutVisionRobot supplierName={ctx.supplierName} date={d.date} storeId={ctx.storeId} companyId={ctx.companyId} knownNames={d.items.map((l) => l.name)} onAdded={(m) => toast(m, 'success')} />} />
        ))}
      </div>
      {pending?.kind === 'pay' && <PayDialog req={pending.req} onClose={() => setPending(null)} onConfirm={(a) => confirmPay(pending, a)} />}
      {pending?.kind === 'split' && (
        <ClearBalanceDialog remaining={pending.remaining} onClose={() => setPending(null)} onConfirm={async (s) => {
          await run(() => addDaySplit(ctx, pending.day, s), t('payouts.remainingPaid'));
          setUnlocked(new Set([...unlocked].filter((x) => x !== pending.day.date)));
          setPending(null);
        }} />
      )}
      {pending?.kind === 'unlock' && <UnlockDialog date={pending.day.date} defaultName={String(props.currentUser.name ?? '')} onClose={() => setPending(null)} onUnlock={(n, r) => unlock(pending.day, n, r)} />}
    </Dialog>
  );
}
