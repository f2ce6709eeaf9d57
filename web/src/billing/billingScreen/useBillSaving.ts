// Saving from the billing screen: the main button's refusals, the invoice (merged into the open
// daily bill or a bill of its own, see billSave), a quote or an estimate, then the saved bill on
// screen, printed where the shop prints automatically, and a fresh bill. One save at a time.
import { useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import type { ToastType } from '../../core/events';
import type { AuditDetails, FrameViewProps } from '../../core/views/viewProps';
import { getTodayIST, isMobileDevice } from '../../core/utils';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { i18n } from '../../core/i18n';
import { isDesktopShell, isNativeShell } from '../../core/platform';
import { saveFileToDevice } from '../../core/files/saveFile';
import { matchesCompanyScope } from '../../stores/companies';
import { saveLocalRecord } from '../../sync/localWrite';
import { lanSend } from '../../core/views/lanSend';
import { pdfFontsReady } from '../../printing/pdf/pdfText';
import { dispatchPrint, getPrinterConfig, invalidatePrintPathCaches, isDesktopSilentThermalReady, printerKindOf, type PrinterPick } from '../../printing';
import { needsPrinterSetup, previewToPrintData, savePrinterChoice } from '../billPrintData';
import { classifyReturnBill, type BillTotals } from '../../sales/totals';
import type { InvoiceItem, InvoiceRecord, PaymentSplit } from '../../sales/invoiceRecord';
import type { BuyerState, InvoiceDetailsState } from '../invoiceBuild';
import { billingSaveServices } from '../billingServices';
import { saveBill } from '../billSave';
import { markQuoteConverted, saveQuoteOrEstimate as saveQuoteRecord } from '../quoteSave';
import '../quotePdfTexts';
import { quotationAuditSummary } from '../estimateRules';
import { checkEwayDetails, ewayForSave } from '../ewayDetails';
import { buildRefundEntry, returnOutcome } from '../dailyBills';
import { applyReturnMode } from '../returnRules';
import { cancelSignLink } from '../signService';
import { SaveGate, getCustomerTypeMessage, mainButtonRefusal, saveBillRefusal, saveFailureMessage, standingValidation, type BillingMode, type MainButtonState, type Refusal } from '../saveChecks';
import type { PreviewData } from '../BillPreview';
import type { BillData } from './useBillData';
import type { BillSignOff } from './useBillSignOff';
import '../sellTexts';
import '../scanWaitTexts';

type Obj = Record<string, unknown>;
type Translate = (key: string, vars?: Record<string, unknown>) => string;
type SaveFn = (opts?: { print?: boolean }) => Promise<void>;

export function useBillSaving(a: {
  t: Translate;
  data: Pick<BillData, 'store' | 'storeId' | 'companyId' | 'settings' | 'seller' | 'tax' | 'gstOn' | 'catalogueNames'>;
  currentUser: FrameViewProps['currentUser'];
  logAction: (action: string, details?: AuditDetails) => void;
  showToast: (message: string, type?: ToastType) => void;
  mode: BillingMode;
  details: InvoiceDetailsState;
  buyer: BuyerState;
  items: InvoiceItem[];
  cartLines: InvoiceItem[];
  category: string;
  priceList: string;
  dailyMode: boolean;
  loaded: InvoiceRecord | null;
  refundMode: boolean;
  totals: BillTotals;
  total: number;
  split: PaymentSplit;
  signOff: BillSignOff;
  livePreview: PreviewData;
  validation: string;
  setValidation: (v: string) => void;
  setPayHighlight: (v: boolean) => void;
  setViewMode: (v: 'edit' | 'preview') => void;
  setPrintSnapshot: (v: PreviewData | null) => void;
  setPrintDialog: (v: PreviewData | null) => void;
  resetBill: () => void;
  fetchNumber: () => Promise<void>;
  saveRef: RefObject<SaveFn>;
  /** Scanned codes not yet on the bill: a Save waits for them instead of refusing a bill about to be filled. */
  scansPending?: number;
}) {
  const { t, currentUser, logAction, showToast, mode, details, buyer, items, cartLines, category, priceList, dailyMode, loaded, refundMode, totals, total, split } = a;
  const { signOff, livePreview, validation, setValidation, setPayHighlight, setViewMode, setPrintSnapshot, setPrintDialog, resetBill, fetchNumber, saveRef } = a;
  const [printerSetupOpen, setPrinterSetupOpen] = useState(false);
  const scansPending = a.scansPending ?? 0;
  const afterScans = useRef<{ print?: boolean } | null>(null);
  const { store, storeId, companyId, settings, seller, tax, gstOn, catalogueNames } = a.data;
  const { sign, signatureNeeded, signatureRequired, exchangeContext, dropoffActive, checklist, workflowFor, sendSignLink } = signOff;
  const [saving, setSaving] = useState(false);
  const gate = useRef(new SaveGate());
  const holdGate = useRef(false);

  const services = useMemo(
    () => billingSaveServices({ storeId, companyId, settings, seller, user: { ...currentUser, permissions: currentUser.permissions as Record<string, boolean> }, logAction: (a, d) => logAction(a, d as never) }),
    [storeId, companyId, settings, seller, currentUser, logAction],
  );

  const refuse = (r: Refusal) => {
    if (r.kind === 'validation') {
      setValidation(r.message);
      if (r.toast) showToast(r.toast, 'error');
      if (r.lineId) document.querySelector(`[data-line-id="${r.lineId}"]`)?.scrollIntoView({ block: 'center' });
      if (r.focus === 'name') (document.querySelector('input[aria-label="' + t('billing.customerName') + '"]') as HTMLInputElement | null)?.focus();
    } else if (r.kind === 'toast') {
      showToast(r.message, 'error');
      if (r.highlight === 'payment') {
        setPayHighlight(true);
        document.getElementById('billing-payment')?.scrollIntoView({ block: 'center' });
      }
      if (r.lineId) document.querySelector(`[data-line-id="${r.lineId}"]`)?.scrollIntoView({ block: 'center' });
    }
  };

  const saveInvoicePath = async () => {
    const pay = saveBillRefusal({ items: cartLines, gstOn, slabsOn: !!tax.gstSlabEnabled, catalogueNames, paymentMethod: details.paymentMethod, total, split });
    if (pay) {
      refuse(pay);
      return null;
    }
    const ewayProblem = gstOn ? Object.values(checkEwayDetails(details.ewayDetails, getTodayIST()))[0] : undefined;
    if (ewayProblem) {
      showToast(t('sellMsg.eway', { problem: ewayProblem }), 'error');
      return null;
    }
    const method = String(details.paymentMethod);
    const splitUsed = method === 'split' ? split : (details.paymentSplit ?? { cash: 100, upi: 0, card: 0, credit: 0 });
    const kind = classifyReturnBill(cartLines);
    const saleCategory = kind ?? (priceList === 'wholesale' || priceList === 'bulk_wholesale' ? 'wholesale' : category);
    let lines = kind ? applyReturnMode(cartLines, kind === 'exchange' ? 'exchange' : 'pure_refund') : cartLines;
    if (!kind && dropoffActive) {
      lines = lines.map((l) => ({ ...l, dropoffChecklist: checklist.map((c) => ({ id: c.id, label: c.label, answer: l.dropoffAnswers?.[c.id] === 'yes' ? 'yes' : 'no' })) }));
    }
    const withWorkflow = !exchangeContext && (signatureRequired || dropoffActive);
    const status = sign.signature ? 'signed' : sign.skipped ? 'skipped' : signatureRequired ? 'waiting' : 'not_needed';
    const result = await saveBill(services, {
      daily: loaded && dailyMode && !refundMode && !signatureNeeded && matchesCompanyScope(loaded.companyId, companyId, settings)
        ? {
          bill: loaded,
          merge: {
            cart: cartLines, discountType: String(details.discountType || 'percentage'), discountValue: details.discountValue, shippingCharges: details.shippingCharges,
            additionalCharges: details.additionalCharges, paymentMethod: method, paymentSplit: splitUsed, gstOn, company: tax as never, tdsEnabled: !!tax.tdsEnabled,
            tdsEntered: details.tdsReceived, buyerGroup: String(buyer.group ?? ''), screenCategory: category, priceListId: priceList,
            wholesaleDoc: priceList === 'wholesale' || priceList === 'bulk_wholesale', isWholesale: priceList === 'wholesale' || priceList === 'bulk_wholesale',
          },
        }
        : null,
      bill: {
        state: { invoiceDetails: { ...details, ewayDetails: gstOn ? ewayForSave(details.ewayDetails) : undefined }, buyer, items: lines },
        totals: { ...totals, totalAmount: total, paymentMode: method, paymentSplit: splitUsed as PaymentSplit },
        category: saleCategory,
        options: {
          overrideBuyer: { ...buyer, name: String(buyer.name ?? '').trim() || 'Walking Customer' },
          overrideItems: lines,
          overrideInvoiceDetails: {
            date: details.date, tdsReceived: tax.tdsEnabled ? Number(details.tdsReceived) || 0 : 0, gstSupplyType: details.type === 'inter' ? 'inter' : 'intra',
            type: details.type === 'inter' ? 'inter' : 'intra', fulfillmentStatus: details.fulfillmentStatus, companyId, documentStatus: 'final',
            ...(withWorkflow ? { serviceWorkflow: workflowFor(status) } : {}),
          },
        },
      },
    });
    if (result?.kind === 'merged') {
      lanSend('invoice_updated', result.record);
      showToast(result.message, result.toastKind);
      resetBill();
      setTimeout(() => void fetchNumber(), 500);
      return null;
    }
    if (!result) return null;
    const saved = result.record;
    lanSend('invoice_saved', saved);
    if (details.quoteRef) {
      const quote = await markQuoteConverted(details.quoteRef, saved).catch((error) => console.warn('Failed to update quote status', error));
      if (quote) logAction('quotation_convert', { entity: 'quotation', entityId: String(quote.id), entityLabel: String(quote.invoiceNo || 'Quotation'), metadata: { quoteNo: quote.invoiceNo, newInvoiceNo: saved.invoiceNo, customer: quote.customerName, total: quote.grandTotal } });
    }
    if (sign.link) void cancelSignLink({ invoiceId: saved.id, companyId, shareId: sign.link.shareId });
    const outcome = returnOutcome(kind, total, method);
    if (outcome) {
      showToast(outcome.message, outcome.kind);
      if (outcome.refund) {
        const entry = buildRefundEntry({ net: total, method, split: splitUsed as PaymentSplit, note: outcome.refund, ref: saved.invoiceNo });
        await saveLocalRecord('invoices', { ...saved, payments: [...(saved.payments ?? []), entry] }, { action: 'UPDATE' });
        if (isBrowserOnline() && storeId) services.triggerInstantSync?.(storeId);
      }
    }
    return { saved, lines };
  };

  // The saved bill on screen, printed where the shop prints automatically, then a fresh bill.
  const showSaved = (saved: InvoiceRecord, lines: InvoiceItem[], print: boolean) => {
    const snapshot: PreviewData = { ...livePreview, number: saved.invoiceNo, lines, buyer: { ...buyer, name: String(buyer.name ?? '').trim() || 'Walking Customer' } as unknown as Obj };
    setPrintSnapshot(snapshot);
    setViewMode('preview');
    const printCategory = category === 'service' ? 'service' : 'sales';
    const printData = () => previewToPrintData(snapshot, { category: printCategory, paymentMethod: String(saved.paymentMethod ?? ''), companyId: String(saved.companyId ?? companyId ?? '') });
    const viaDispatcher = () => dispatchPrint(printData(), printCategory).catch((error) => {
      console.warn('[BillingView] Print failed:', error);
      if (printerKindOf(getPrinterConfig(printCategory)) === 'thermal') showToast(error instanceof Error && error.message ? error.message : t('printPicker.printFailed'), 'error');
      else window.print();
    });
    if (print && isDesktopShell() && !isMobileDevice() && seller.autoPrintPC) {
      if (isDesktopSilentThermalReady(printCategory)) void viaDispatcher();
      else setPrintDialog(snapshot);
    } else if (print && isNativeShell() && (isMobileDevice() ? seller.autoPrintMobile : seller.autoPrintPC)) {
      // printed once the saved bill is drawn in the preview
      setTimeout(() => void viaDispatcher(), 50);
    } else if (print) console.info('[BillingView] Automatic printing skipped');
    // The gate stays closed until the form is reset, so a second press cannot save the same cart again.
    holdGate.current = true;
    setTimeout(() => {
      setViewMode('edit');
      setPrintSnapshot(null);
      resetBill();
      void fetchNumber();
      holdGate.current = false;
      gate.current.leave();
      setSaving(false);
    }, 1000);
  };

  const saveQuoteOrEstimate = async () => {
    const result = await saveQuoteRecord({
      mode: mode === 'estimate' ? 'estimate' : 'quote', details: details as Obj, buyer: buyer as Obj, lines: cartLines as unknown as Obj[], totals, total, category,
      split: split as Partial<PaymentSplit>, dailyMode, user: currentUser, storeId, companyId, settings,
    });
    if ('refusal' in result) return showToast(result.refusal, 'error');
    if (result.warning) showToast(result.warning, 'warning');
    if (mode === 'estimate') {
      const r = result.record;
      try {
        logAction(details.id ? 'estimate_update' : 'estimate_create', {
          entity: 'estimate', entityId: String(r.id), entityLabel: String(r.invoiceNo),
          metadata: { docType: r.docType, customer: r.customerName, total: r.grandTotal, paymentStatus: r.paymentStatus, advancePaid: r.advancePaid, balanceDue: r.balanceDue, stockDeducted: r.stockDeducted, readyBy: r.readyBy },
        });
      } catch (error) {
        console.warn('[Estimate] audit log failed:', error);
      }
    }
    if (mode === 'quote') {
      const r = result.record;
      try {
        logAction(details.id ? 'quotation_update' : 'quotation_create', {
          entity: 'quotation', entityId: String(r.id), entityLabel: String(r.invoiceNo),
          metadata: { number: r.invoiceNo, customer: r.customerName, total: r.grandTotal, itemsCount: cartLines.length, summary: quotationAuditSummary(!!details.id, r.invoiceNo, r.customerName, r.grandTotal) },
        });
      } catch (error) {
        console.warn('[Quote] audit log failed:', error);
      }
    }
    showToast(result.message, 'success');
    if (mode === 'quote') {
      try {
        // the PDF library comes with the first quotation, not with the billing screen
        const [{ buildQuotePdf, quotePdfName }] = await Promise.all([import('../quotePdf'), pdfFontsReady()]);
        await saveFileToDevice(quotePdfName(result.record.invoiceNo), buildQuotePdf(result.record, { ...seller, name: seller.name || store.activeStore?.name || '' }, i18n.language), 'application/pdf', { showToast: (m, k) => showToast(m, k as never) });
      } catch (error) {
        console.warn('[BillingView] Quote PDF failed:', error);
        showToast(t('quotePdf.failed'), 'error');
      }
    }
    resetBill();
  };

  const checkState = (saving: boolean): MainButtonState => ({
    mode, service: category === 'service', items: cartLines.length ? cartLines : items, customerTypeMessage: getCustomerTypeMessage(buyer, tax as never),
    signatureNeeded, saving, shippingCharges: details.shippingCharges, buyer, paymentMethod: details.paymentMethod, total, split,
  });
  const standing = validation ? standingValidation(checkState(false)) : '';
  useEffect(() => {
    // the item or address that answers the message has come in: the message goes
    if (validation && standing !== validation) setValidation('');
  }, [validation, standing, setValidation]);

  const saveAndPrint = async ({ print = true }: { print?: boolean } = {}) => {
    if (scansPending > 0) {
      if (!afterScans.current) showToast(t('scanWait.saveAfterScan'), 'info');
      afterScans.current = { print };
      return;
    }
    try {
      const refusal = mainButtonRefusal(checkState(gate.current.running));
      if (refusal?.kind === 'sendSignLink') return void sendSignLink();
      if (refusal?.kind === 'busy') return console.log('[BillingView] Save already in progress, ignoring click');
      if (refusal?.kind !== 'toast' && needsPrinterSetup(seller)) return setPrinterSetupOpen(true);
      if (refusal) return refuse(refusal);
      if (!gate.current.tryEnter()) return console.log('[BillingView] Save already in progress, ignoring click');
      setValidation('');
      setSaving(true);
      const started = performance.now();
      try {
        let done: { saved: InvoiceRecord; lines: InvoiceItem[] } | null = null;
        try {
          if (mode === 'invoice') done = await saveInvoicePath();
          else await saveQuoteOrEstimate();
        } catch (error) {
          console.error('[BillingView] Save failed:', error);
          const message = saveFailureMessage(mode, error);
          if (message) showToast(message, 'error');
          return;
        }
        if (done) showSaved(done.saved, done.lines, print);
      } finally {
        console.log(`[BillingView] Save operation completed in ${Math.round(performance.now() - started)}ms`);
        if (!holdGate.current) {
          gate.current.leave();
          setSaving(false);
        }
      }
    } catch (error) {
      // The save's own failures have their messages above; this is anything else on the way.
      console.error('[BillingView] Print wrapper error:', error);
      showToast(t('sellMsg.errorRetry'), 'error');
    }
  };
  useEffect(() => {
    saveRef.current = saveAndPrint;
  });
  // the scans a waiting Save was pressed over have landed: it goes ahead with them on the bill
  useEffect(() => {
    const waiting = afterScans.current;
    if (!waiting || scansPending > 0) return;
    afterScans.current = null;
    void saveRef.current?.(waiting);
  }, [scansPending, saveRef]);

  // The first print on a desktop asks which printer prints the bills, then saves and prints.
  const printerSetup = {
    open: printerSetupOpen,
    close: () => setPrinterSetupOpen(false),
    select: async (pick: PrinterPick) => {
      try {
        await savePrinterChoice(category === 'service' ? 'service' : 'sales', pick);
        invalidatePrintPathCaches();
        setPrinterSetupOpen(false);
        setTimeout(() => void saveRef.current?.(), 100);
      } catch (error) {
        console.warn('[BillingView] Printer settings not saved:', error);
        showToast(t('printPicker.saveFailed'), 'error');
      }
    },
  };

  return { saving, saveAndPrint, printerSetup };
}
