// The main component's actions on saved documents: load a bill, quote or estimate into the
// billing form, open the viewers, change a job status, delete quotes and estimates, and deliver
// an estimate as an invoice. The frame builds them once per render with its own state setters.
import { checkUserPermission, isOwnerRole } from '../auth/permissions';
import { t } from '../core/i18n';
import { isBrowserOnline, safeLocalStorage } from '../core/env/browserEnv';
import { frameService } from '../core/views/frameServices';
import { generateId, getTodayIST } from '../core/utils';
import type { CompanySettingsSource } from '../stores/companies';
import { getCompanyEffectiveSettings } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { markLocallyDeleted } from '../sync/tombstones';
import { buildConvertedInvoice, conversionPayment, estimatePrintForm, formDateOf, stockShortages } from './estimateRules';
import { companyStockOf, moveEstimateStock } from './estimateStock';
import { fillStatusMessage, isActiveInvoice, setFulfillmentStatus, sharesStatusChanges, statusMessageTemplate, statusWhatsAppNumber } from './fulfillment';
import { initialInvoiceDetails } from './invoiceBuild';
import { lineQty, type InvoiceRecord } from '../sales/invoiceRecord';
import './handlerTexts';

type Obj = Record<string, unknown>;
type Setter<T> = (u: T | ((prev: T) => T)) => void;
type ToastKind = 'success' | 'error' | 'info' | 'warning';

export interface DocumentHandlerDeps {
  db?: KestrovaDB;
  currentUser: { id: string; name?: string | null; role?: string | null; email?: string | null; storeId?: string | null; permissions?: Record<string, unknown> };
  storeId: string | null;
  storeName?: string | null;
  activeCompanyId: string;
  settings: CompanySettingsSource | null;
  seller: Obj;
  setInvoiceDetails: Setter<Obj>;
  setItems: Setter<unknown[]>;
  setBuyer: Setter<Obj>;
  setBillingMode: (mode: string) => void;
  setCurrentView: (view: never) => void;
  showToast: (message: string, type?: ToastKind) => void;
  requestConfirm: (title: string, message: string, onConfirm: () => void) => void;
  logAction: (action: string, details?: Obj) => void;
  getNextInvoiceNumber: (companyId?: string) => Promise<string>;
  openViewer: (doc: Obj | null, type?: 'invoice' | 'quote') => void;
  pushStateForModal: (name: string) => void;
  openUrl?: (url: string) => void;
  online?: () => boolean;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const n0 = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

function buyerFrom(doc: Obj): Obj {
  return {
    name: text(doc.customerName), phone: text(doc.customerPhone), address: text(doc.customerAddress), gstin: text(doc.customerGstin),
    street: text(doc.customerStreet), city: text(doc.customerCity), state: text(doc.customerState), pincode: text(doc.customerPincode),
    email: text(doc.customerEmail), tradeName: text(doc.customerTradeName), district: text(doc.customerDistrict),
  };
}

// The bill-level fields of a quote that the form edits; lines and buyer go to their own state.
function formFields(q: Obj): Obj {
  return {
    category: q.category || 'sales', type: q.type === 'inter' ? 'inter' : 'intra', discount: n0(q.discount), discountType: q.discountType || 'percentage',
    discountValue: n0(q.discountValue), shippingCharges: n0(q.shippingCharges), additionalCharges: n0(q.additionalCharges), notes: q.notes ?? '',
  };
}

export function createDocumentHandlers(d: DocumentHandlerDeps) {
  const db = d.db ?? localDb;
  const online = d.online ?? isBrowserOnline;
  const syncStore = d.storeId ?? d.currentUser.storeId ?? null;
  const instantSync = async () => {
    const sync = frameService('sync');
    if (!online() || !syncStore || !sync) return;
    try {
      await sync.runSyncCycle(syncStore, { background: true });
    } catch (error) {
      console.warn('[Documents] Instant sync failed:', error);
    }
  };
  const audit = (action: string, details: Obj) => {
    try {
      d.logAction(action, details);
    } catch (error) {
      console.warn('[Documents] audit failed:', error);
    }
  };
  const stockCtx = { db, settings: d.settings, storeId: d.storeId ?? '', activeCompanyId: d.activeCompanyId };
  const label = (q: Obj) => text(q.number) || text(q.invoiceNo) || t('docHandlers.quotation');

  const onLoadInvoice = (inv: Obj) => {
    d.setBuyer({ ...buyerFrom(inv), priceListId: text(inv.priceListId ?? inv.price_list_id) });
    d.setItems(Array.isArray(inv.items) ? (inv.items as unknown[]) : []);
    d.setInvoiceDetails((prev) => ({
      ...prev,
      id: inv.id, number: inv.invoiceNo, date: inv.date, category: inv.category || 'sales',
      discount: n0(inv.discount), discountType: inv.discountType || 'percentage', discountValue: n0(inv.discountValue),
      shippingCharges: n0(inv.shippingCharges), additionalCharges: n0(inv.additionalCharges), paymentMethod: inv.paymentMethod || 'cash',
      paymentSplit: inv.paymentSplit || { cash: 100, upi: 0, card: 0, credit: 0 }, payments: inv.payments || [],
      receivedAmount: n0(inv.receivedAmount), tdsReceived: n0(inv.tdsReceived ?? inv.tds_amount), balanceDue: n0(inv.balanceDue), paymentStatus: inv.paymentStatus || '',
      fulfillmentStatus: inv.fulfillmentStatus, fulfillmentStatusType: inv.fulfillmentStatusType, fulfillmentStatusUpdatedAt: inv.fulfillmentStatusUpdatedAt,
      fulfillmentStatusUpdatedBy: inv.fulfillmentStatusUpdatedBy, fulfillmentStatusHistory: inv.fulfillmentStatusHistory,
      documentStatus: inv.documentStatus || inv.document_status || 'final', serviceWorkflow: inv.serviceWorkflow ?? inv.service_workflow, customField1: inv.customField1,
      type: inv.type ? inv.type : 'intra',
    }));
    d.setCurrentView('billing' as never);
    d.showToast(t('docHandlers.invoiceLoaded'), 'success');
  };

  const onViewInvoice = (inv?: Obj | null) => {
    if (inv) {
      d.pushStateForModal('invoice');
      d.openViewer(inv, 'invoice');
    } else d.openViewer(null);
  };

  const onViewQuote = (q: Obj) => {
    d.pushStateForModal('invoice');
    d.openViewer({ ...q, type: 'quotation' }, 'quote');
  };

  const onViewEstimate = (e: Obj) => {
    d.pushStateForModal('invoice');
    d.openViewer(estimatePrintForm(e), 'invoice');
  };

  const onEditQuote = (q: Obj) => {
    // the India date: a quote saved at 00:10 IST stays on its day
    d.setInvoiceDetails((prev) => ({ ...prev, ...formFields(q), id: q.id, validUntil: q.validUntil, date: formDateOf(q.date), number: q.invoiceNo }));
    d.setItems(Array.isArray(q.items) ? (q.items as unknown[]) : []);
    d.setBuyer({ ...buyerFrom(q), group: text(q.customerGroup), priceListId: '' });
    d.setBillingMode('quote');
    d.setCurrentView('billing' as never);
    d.showToast(t('docHandlers.quoteLoaded'), 'success');
  };

  // The quote is marked converted by the invoice save, not here: leaving the form keeps it a quote.
  const onConvertQuote = async (q: Obj) => {
    const number = await d.getNextInvoiceNumber(text(q.companyId) || undefined).catch(() => '');
    d.setInvoiceDetails((prev) => ({ ...prev, ...formFields(q), id: null, number, date: getTodayIST(), quoteRef: q.id, status: 'Draft', paymentMethod: '' }));
    d.setItems(Array.isArray(q.items) ? (q.items as unknown[]) : []);
    d.setBuyer({ ...buyerFrom(q), group: text(q.customerGroup), priceListId: '' });
    d.setBillingMode('invoice');
    d.setCurrentView('billing' as never);
    d.showToast(t('docHandlers.quoteAsInvoice'), 'success');
  };

  const removeQuotation = (id: string) => deleteLocalRecord('quotations', id, { storeId: d.storeId, db });

  const onDeleteQuote = async (id: string) => {
    if (!checkUserPermission(d.currentUser as never, 'quotesDelete')) return d.showToast(t('docHandlers.noQuoteDelete'), 'error');
    try {
      const row = ((await db.quotations.get(id)) ?? {}) as Obj;
      await removeQuotation(id);
      void instantSync();
      audit('quotation_delete', { entity: 'quotation', entityId: id, entityLabel: label(row), metadata: { quoteNo: row.invoiceNo, customer: row.customerName, total: row.grandTotal } });
      d.showToast(t('docHandlers.quoteDeleted'), 'success');
    } catch (error) {
      console.error('Failed to delete quote', error);
      d.showToast(t('docHandlers.quoteDeleteFailed'), 'error');
    }
  };

  const onBulkDeleteQuotes = async (ids: string[]) => {
    if (!ids.length) return;
    if (!checkUserPermission(d.currentUser as never, 'quotesDelete')) return d.showToast(t('docHandlers.noQuoteDelete'), 'error');
    try {
      for (const id of ids) await removeQuotation(id);
      if (online()) await instantSync();
      audit('quotation_delete_bulk', { entity: 'quotation', entityLabel: `${ids.length} Quotations`, metadata: { count: ids.length, ids } });
      d.showToast(t('docHandlers.quotesDeleted', { count: ids.length }), 'success');
    } catch (error) {
      d.showToast(t('docHandlers.quotesDeleteFailed'), 'error');
      throw error;
    }
  };

  const onEditEstimate = (e: Obj) => {
    d.setBuyer({ ...buyerFrom(e), group: text(e.customerGroup), priceListId: '' });
    const method = e.paymentMethod || (e.paymentStatus === 'paid' ? 'cash' : e.paymentStatus === 'advance' ? 'split' : 'credit');
    d.setItems(Array.isArray(e.items) ? (e.items as unknown[]) : []);
    d.setInvoiceDetails((prev) => ({
      ...prev,
      id: e.id, number: e.invoiceNo, date: formDateOf(e.date), category: e.docType === 'service_estimate' ? 'service' : 'sales',
      discount: n0(e.discount), discountType: e.discountType || 'percentage', discountValue: n0(e.discountValue), shippingCharges: n0(e.shippingCharges),
      additionalCharges: n0(e.additionalCharges), paymentMethod: method, paymentSplit: e.paymentSplit || { cash: 0, upi: 0, card: 0, credit: 100 }, payments: [],
      // the estimate's own time, not what was picked on the form before it was opened
      readyBy: e.readyBy, readyByDate: undefined, readyByTime: undefined, isDailyBill: e.isDailyBill === true, showReadyBy: e.showReadyBy !== false, type: e.type || 'intra',
    }));
    d.setBillingMode('estimate');
    d.setCurrentView('billing' as never);
    d.showToast(t('docHandlers.estimateLoaded'), 'success');
  };

  const onDeleteEstimate = async (e: Obj, reason = '') => {
    if (!checkUserPermission(d.currentUser as never, 'quotesDelete')) return d.showToast(t('docHandlers.noEstimateDelete'), 'error');
    try {
      const invoice = e.status === 'Converted' && e.convertedInvoiceId ? ((await db.invoices.get(String(e.convertedInvoiceId))) as Obj | undefined) : undefined;
      if (invoice) {
        if (!isOwnerRole(d.currentUser.role)) return d.showToast(t('docHandlers.convertedOwnerOnly'), 'error');
        const status = String(invoice.status ?? '').toLowerCase();
        const later = (Array.isArray(invoice.payments) && invoice.payments.length > 0) || ((invoice.items ?? []) as Obj[]).some((l) => lineQty(l) < 0 || n0(l.returnedQty) > 0 || n0(l.exchangedQty) > 0) || status === 'refunded' || status === 'cancelled';
        if (later) return d.showToast(t('docHandlers.laterPayments', { number: text(invoice.invoiceNo) }), 'error');
      }
      // a converted estimate's stock went out with its invoice; deleting both puts it back
      const restored = e.stockDeducted ? await moveEstimateStock(e, 1, stockCtx) : false;
      if (invoice) {
        await deleteLocalRecord('invoices', String(invoice.id), { storeId: text(invoice.storeId) || d.storeId, db });
        markLocallyDeleted('invoices', invoice.id);
      }
      await removeQuotation(String(e.id));
      audit('estimate_delete', {
        entity: 'estimate', entityId: e.id, entityLabel: e.invoiceNo,
        metadata: { reason: reason || '(none)', docType: e.docType, customer: e.customerName, customerPhone: e.customerPhone, total: e.grandTotal, convertedInvoiceNo: e.convertedInvoiceNo, invoiceAmountReversed: invoice ? n0(invoice.grandTotal) : 0, stockRestored: restored, itemCount: ((e.items ?? []) as unknown[]).length },
      });
      void instantSync();
      d.showToast(invoice ? t('docHandlers.estimateAndInvoiceDeleted', { number: text(invoice.invoiceNo) }) : t('docHandlers.estimateDeleted'), 'success');
    } catch (error) {
      d.showToast(t('docHandlers.estimateDeleteFailed', { message: (error as Error)?.message ?? String(error) }), 'error');
    }
  };

  const onResetInvoice = async () => {
    d.setBuyer({ name: '', address: '', phone: '', gstin: '', street: '', city: '', state: '', district: '', pincode: '', email: '', group: '', priceListId: '', tradeName: '', mPin: '' });
    d.setItems([]);
    const number = await d.getNextInvoiceNumber().catch(() => '');
    d.setInvoiceDetails((prev) => {
      const { fulfillmentStatus: _f, ...rest } = prev;
      return { ...rest, ...initialInvoiceDetails(), number, date: getTodayIST(), quoteRef: null, voucherId: null };
    });
    d.openViewer(null);
  };

  const onFulfillmentStatusChange = async (doc: Obj, status: string): Promise<Obj | null> => {
    if (!isActiveInvoice(doc)) {
      d.showToast(t('docHandlers.statusLocked'), 'error');
      return null;
    }
    if (!status || status === doc.fulfillmentStatus) return null;
    try {
      const table = String(doc.docType ?? '').includes('estimate') ? 'quotations' : 'invoices';
      const { type: viewType, ...row } = doc;
      // the viewer shows quotes with a display type; the stored row keeps its own
      const stored = table === 'quotations' || viewType === 'quotation' || viewType === 'estimate' ? ((await db.tableOf(table).get(String(doc.id))) as Obj | undefined) ?? row : doc;
      const next = setFulfillmentStatus(stored, status, d.currentUser as Obj);
      const saved = await saveLocalRecord(table, next as LocalRow, { action: 'UPDATE', db });
      void instantSync();
      d.showToast(t('docHandlers.statusChanged', { status }), 'success');
      const seller = (getCompanyEffectiveSettings(d.settings, text(doc.companyId) || d.activeCompanyId, d.seller) ?? d.seller) as Obj;
      if (sharesStatusChanges(seller as never)) {
        if (!text(doc.customerPhone)) d.showToast(t('docHandlers.phoneForStatus'), 'info');
        else {
          const message = fillStatusMessage(statusMessageTemplate(status, seller as never), saved, { companyName: seller.name, storeName: d.storeName });
          if (message) (d.openUrl ?? ((u: string) => window.open(u, '_blank')))(`https://wa.me/${statusWhatsAppNumber(doc.customerPhone)}?text=${encodeURIComponent(message)}`);
        }
      }
      return saved;
    } catch (error) {
      console.warn('[Viewer] Status update failed:', error);
      d.showToast(t('docHandlers.statusFailed'), 'error');
      return null;
    }
  };

  const convertNow = async (e: Obj, balanceMode: string) => {
    try {
      const number = await d.getNextInvoiceNumber(text(e.companyId) || undefined).catch(() => '');
      if (!number) return d.showToast(t('docHandlers.noNumber'), 'error');
      if (!e.stockDeducted && !e.isDailyBill) await moveEstimateStock(e, -1, stockCtx);
      const pay = conversionPayment(e, balanceMode);
      const now = new Date().toISOString();
      const invoice = buildConvertedInvoice(e, pay, {
        id: generateId(), invoiceNo: number, now, storeId: d.storeId ?? text(e.storeId), companyId: d.activeCompanyId || 'default',
        counterId: safeLocalStorage()?.getItem('counterId') ?? null, user: d.currentUser,
      });
      await saveLocalRecord('invoices', invoice as LocalRow, { action: 'INSERT', db });
      // the reservation ends with the conversion: the stock is now the invoice's
      await saveLocalRecord('quotations', { ...e, status: 'Converted', convertedInvoiceId: invoice.id, convertedInvoiceNo: number, convertedAt: now, stockDeducted: true, stockStatus: null } as LocalRow, { action: 'UPDATE', db });
      void instantSync();
      audit('estimate_convert', { entity: 'estimate', entityId: e.id, entityLabel: e.invoiceNo, metadata: { docType: e.docType, customer: e.customerName, total: e.grandTotal, advance: pay.advance, balanceSettled: pay.balanceSettled, balanceMode, invoiceNo: number } });
      d.showToast(t('docHandlers.converted', { estimate: text(e.invoiceNo), number }), 'success');
      onViewInvoice(invoice as unknown as Obj);
      return invoice as InvoiceRecord;
    } catch (error) {
      d.showToast(t('docHandlers.convertFailed', { message: (error as Error)?.message || t('docHandlers.unknownError') }), 'error');
      return null;
    }
  };

  const onConvertEstimate = async (e: Obj, { balanceMode = 'credit' }: { balanceMode?: string } = {}) => {
    if (e.status === 'Converted') return;
    if (!e.stockDeducted && !e.isDailyBill) {
      const company = text(e.companyId ?? e.company_id) || d.activeCompanyId;
      const stock = new Map<string, { stock: number; service: boolean }>();
      for (const line of (e.items ?? []) as Obj[]) {
        if (!line.productId) continue;
        const p = (await db.products.get(String(line.productId))) as Obj | undefined;
        if (p) stock.set(String(p.id), { stock: await companyStockOf(p, company, stockCtx), service: p.type === 'service' });
      }
      const short = stockShortages((e.items ?? []) as Obj[], (id) => stock.get(id) ?? null);
      if (short.length) {
        d.requestConfirm(t('docHandlers.lowStockTitle'), t('docHandlers.lowStock', { items: short.join(', ') }), () => void convertNow(e, balanceMode));
        return;
      }
    }
    await convertNow(e, balanceMode);
  };

  return {
    onLoadInvoice, onViewInvoice, onViewQuote, onViewEstimate, onEditQuote, onConvertQuote, onDeleteQuote, onBulkDeleteQuotes,
    onEditEstimate, onDeleteEstimate, onResetInvoice, onFulfillmentStatusChange, onConvertEstimate,
  };
}

export type DocumentHandlers = ReturnType<typeof createDocumentHandlers>;
