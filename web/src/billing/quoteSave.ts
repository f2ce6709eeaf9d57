// Saving the billing form as a quotation or an estimate: the record, the stock an estimate
// takes (or only reserves in daily-bill mode), and the marking of a quote once its invoice exists.
import { safeLocalStorage } from '../core/env/browserEnv';
import { getTodayIST } from '../core/utils';
import { t } from '../core/i18n';
import './historyTexts';
import type { CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { lanSend } from '../core/views/lanSend';
import { estimatePayment } from './estimateRules';
import { moveEstimateStock } from './estimateStock';
import { toInvoiceDateStamp, type PaymentSplit } from '../sales/invoiceRecord';
import { nextEstimateNumber, nextQuotationNumber, type KeyValueStore } from './numbering';
import { readyByFields } from './readyByTime';

function memoryStore(): KeyValueStore {
  const m = new Map<string, string>();
  return { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) };
}

type Obj = Record<string, unknown>;

export interface QuoteSaveInput {
  db?: KestrovaDB;
  mode: 'quote' | 'estimate';
  details: Obj;
  buyer: Obj;
  lines: Obj[];
  totals: { taxableAmount: number; totalTax: number; discount: number };
  total: number;
  category: string;
  split: Partial<PaymentSplit>;
  dailyMode: boolean;
  user: { id?: string | null; name?: string | null; role?: string | null };
  storeId: string;
  companyId: string;
  settings: CompanySettingsSource | null;
  storage?: KeyValueStore | null;
  now?: Date;
}

export function addDays(ymd: string, days: number): string {
  const d = new Date(`${ymd}T12:00:00Z`);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
}

/** "{date}T{HH:MM}:00+05:30", the time defaulting to 18:00; null without a date. */
export function readyByStamp(date: unknown, time: unknown): string | null {
  const day = String(date ?? '').slice(0, 10);
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) return null;
  const t = /^\d{2}:\d{2}$/.test(String(time ?? '')) ? String(time) : '18:00';
  return `${day}T${t}:00+05:30`;
}

export async function saveQuoteOrEstimate(i: QuoteSaveInput): Promise<{ record: Obj; message: string; warning?: string } | { refusal: string }> {
  if (!String(i.buyer.name ?? '').trim()) return { refusal: t('docMsg.nameRequired') };
  if (!i.lines.length) return { refusal: t('docMsg.addItem') };
  const db = i.db ?? localDb;
  const now = i.now ?? new Date();
  const existing = i.details.id ? ((await db.quotations.get(String(i.details.id))) as Obj | undefined) : undefined;
  const estimate = i.mode === 'estimate';
  let number = existing?.invoiceNo as string | undefined;
  if (!number) {
    const all = (await db.quotations.toArray()) as Obj[];
    const storage = i.storage ?? safeLocalStorage() ?? memoryStore();
    number = estimate ? nextEstimateNumber(all, storage, i.storeId, i.companyId, i.settings ?? undefined) : nextQuotationNumber(all, i.companyId, i.settings ?? undefined);
  }
  const b = (k: string) => String(i.buyer[k] ?? '');
  const base: Obj = {
    ...(existing ?? {}),
    id: existing?.id ?? i.details.id ?? undefined,
    docType: estimate ? (i.category === 'service' ? 'service_estimate' : 'sales_estimate') : 'quotation',
    invoiceNo: number,
    date: toInvoiceDateStamp(String(i.details.date || getTodayIST()), now),
    createdBy: existing?.createdBy ?? (i.user.name || 'Unknown'), creatorId: existing?.creatorId ?? i.user.id, creatorRole: existing?.creatorRole ?? i.user.role,
    storeId: i.storeId || null, companyId: i.companyId || 'default',
    customerName: b('name'), customerPhone: b('phone'), customerAddress: b('address'), customerStreet: b('street'), customerCity: b('city'), customerState: b('state'),
    customerPincode: b('pincode'), customerDistrict: b('district'), customerGstin: b('gstin'), customerEmail: b('email'), customerGroup: b('group'),
    grandTotal: i.total, items: i.lines, category: i.category, type: i.details.type === 'inter' ? 'inter' : 'intra',
    taxableAmount: i.totals.taxableAmount, totalTax: i.totals.totalTax, discount: i.totals.discount,
    // the names the cloud row keeps, so a pulled copy still knows its tax and discount
    taxTotal: i.totals.totalTax, discountTotal: i.totals.discount,
    discountType: i.details.discountType || 'percentage', discountValue: Number(i.details.discountValue) || 0,
    shippingCharges: Number(i.details.shippingCharges) || 0, additionalCharges: Number(i.details.additionalCharges) || 0,
    notes: i.details.notes ?? existing?.notes ?? '',
    // the print template's first custom field and the job status chosen on the billing screen
    ...(i.details.customField1 != null ? { customField1: String(i.details.customField1) } : {}),
    ...(i.details.fulfillmentStatus ? { fulfillmentStatus: String(i.details.fulfillmentStatus), fulfillmentStatusType: estimate ? 'Estimate' : existing?.fulfillmentStatusType } : {}),
  };
  if (!estimate) {
    const record = await saveLocalRecord('quotations', {
      ...base, validUntil: String(i.details.validUntil || addDays(getTodayIST(), 7)), status: existing?.status === 'Converted' ? 'Converted' : 'Draft',
    } as LocalRow, { action: existing ? 'UPDATE' : 'INSERT', db });
    return { record, message: existing ? t('docMsg.quoteUpdated') : t('docMsg.quoteSaved') };
  }
  const pay = estimatePayment(i.total, String(i.details.paymentMethod || 'credit'), i.split);
  const storedReady = readyByFields(i.details.readyBy);
  const readyBy = readyByStamp(i.details.readyByDate ?? (storedReady?.date || getTodayIST()), i.details.readyByTime ?? storedReady?.time);
  const converted = existing?.status === 'Converted';
  const stockCtx = { db, settings: i.settings, storeId: i.storeId, activeCompanyId: i.companyId };
  let stockDeducted = existing ? existing.stockDeducted === true : false;
  let stockStatus: string | null = existing ? ((existing.stockStatus as string | null) ?? null) : null;
  if (!converted) {
    try {
      // the old lines come back first, so an edit moves only the difference
      if (existing?.stockDeducted) await moveEstimateStock(existing, 1, stockCtx);
      if (i.dailyMode) {
        stockDeducted = false;
        stockStatus = 'reserved';
      } else {
        await moveEstimateStock({ ...base, items: i.lines }, -1, stockCtx);
        stockDeducted = true;
        stockStatus = null;
      }
    } catch (error) {
      console.warn('[Estimate] Stock adjust failed:', error);
    }
  }
  const record = await saveLocalRecord('quotations', {
    ...base, ...pay, readyBy, showReadyBy: i.details.showReadyBy !== false, isDailyBill: i.dailyMode,
    stockDeducted, stockStatus, status: converted ? 'Converted' : 'Open',
  } as LocalRow, { action: existing ? 'UPDATE' : 'INSERT', db });
  lanSend('quotation_updated', record);
  const warning = readyBy && new Date(readyBy).getTime() < now.getTime() ? t('docMsg.readyByPast') : undefined;
  const message = existing ? t('docMsg.estimateUpdated', { number }) : t(stockDeducted ? 'docMsg.estimateSavedDeducted' : 'docMsg.estimateSavedReserved', { number });
  return { record, message, warning };
}

/** Marks the quote an invoice was made from, once that invoice is saved. */
export async function markQuoteConverted(quoteRef: unknown, invoice: { id: string; invoiceNo: string }, db: KestrovaDB = localDb): Promise<Obj | null> {
  if (!quoteRef) return null;
  const quote = (await db.quotations.get(String(quoteRef))) as Obj | undefined;
  if (!quote) return null;
  return saveLocalRecord('quotations', { ...quote, status: 'Converted', convertedInvoiceId: invoice.id, convertedInvoiceNo: invoice.invoiceNo, convertedAt: new Date().toISOString() } as LocalRow, { action: 'UPDATE', db });
}
