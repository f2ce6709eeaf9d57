// What the selling screens read of the local database, each through an index: the bills around
// today, one buyer's bills and customer record, a serial, a voucher with its uses, one price
// list's prices. A shop's whole history never has to be read to open a screen or make a sale.
import { useMemo } from 'react';
import { normalizePhone } from '../core/utils';
import { findCustomerByPhone } from '../customers/customerRecord';
import { isDefaultCompanyId, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { useVendorBills } from '../products/vendorBills';
import { localDb, type LocalRow } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import type { InvoiceRecord } from '../sales/invoiceRecord';
import { phoneVariants } from './dailyBills';

type Obj = Record<string, unknown>;

/** The calendar day `n` days from a yyyy-mm-dd day. */
function shiftDay(ymd: string, n: number): string {
  const d = new Date(`${ymd}T12:00:00Z`);
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
}

/**
 * Bills whose date text falls from the day before to the day after: every bill of `today` in India
 * whatever zone its stamp was written in. Callers keep their own test of the day.
 */
export async function readBillsAround(today: string): Promise<InvoiceRecord[]> {
  return (await localDb.invoices.where('date').between(shiftDay(today, -1), `${shiftDay(today, 1)}\uffff`, true, true).toArray()) as InvoiceRecord[];
}

export function useBillsAround(today: string): InvoiceRecord[] | undefined {
  return useLiveQuery(() => readBillsAround(today), [today]);
}

/** The ways a phone is found written on a record: as typed, its digits, and the usual forms of its last ten. */
export function storedPhoneForms(phone: unknown): string[] {
  const n = normalizePhone(String(phone ?? ''));
  const forms = new Set(phoneVariants(phone));
  if (n.length === 10) for (const f of [n, `91${n}`, `+91${n}`, `+91 ${n}`, `+91-${n}`, `0${n}`]) forms.add(f);
  return [...forms];
}

/** A buyer's bills of any day, by their phone; bills of today also when the phone was written oddly. */
export async function readPhoneBills(phone: unknown, today: string): Promise<InvoiceRecord[]> {
  const n = normalizePhone(String(phone ?? ''));
  if (n.length < 10) return [];
  const [byIndex, around] = await Promise.all([
    localDb.invoices.where('customerPhone').anyOf(storedPhoneForms(phone)).toArray() as Promise<unknown> as Promise<InvoiceRecord[]>,
    readBillsAround(today),
  ]);
  const out = new Map<string, InvoiceRecord>();
  for (const b of [...byIndex, ...around]) if (normalizePhone(String(b.customerPhone ?? '')) === n) out.set(String(b.id), b);
  return [...out.values()];
}

export function usePhoneBills(phone: unknown, today: string): InvoiceRecord[] {
  const key = normalizePhone(String(phone ?? ''));
  const rows = useLiveQuery(() => readPhoneBills(key, today), [key, today]);
  return useMemo(() => rows ?? [], [rows]);
}

/** The customer a typed phone names, as the whole-list search found them. */
export async function findCustomerByPhoneIndexed(phone: unknown, companyId: unknown, settings?: CompanySettingsSource | null): Promise<LocalRow | null> {
  const p = String(phone ?? '').trim();
  if (!p) return null;
  const rows = await localDb.customers.where('phone').anyOf([...new Set([p, String(phone), ...storedPhoneForms(p)])]).toArray();
  return findCustomerByPhone(rows, p, companyId, settings ?? undefined);
}

/** The touch POS's match: the whole phone by its last ten digits, a shorter one exactly. */
export async function findPosCustomer(text: string, companyId: unknown, settings?: CompanySettingsSource | null): Promise<LocalRow | null> {
  if (normalizePhone(text).length >= 10) return findCustomerByPhoneIndexed(text, companyId, settings);
  return text.length >= 3 ? ((await localDb.customers.where('phone').equals(text).first()) ?? null) : null;
}

/** The customer a typed phone of ten digits or more names, kept live. */
export function useCustomerByPhone(phone: unknown, companyId: unknown, settings: CompanySettingsSource | null): LocalRow | null {
  const text = String(phone ?? '');
  const ok = normalizePhone(text).length >= 10;
  return useLiveQuery(async () => (ok ? findCustomerByPhoneIndexed(text, companyId, settings) : null), [ok, text, companyId, settings]) ?? null;
}

export async function findCustomerByMpin(pin: string, fits: (row: LocalRow) => boolean): Promise<LocalRow | null> {
  const rows = await localDb.customers.where('mPin').equals(pin).toArray();
  return rows.find(fits) ?? null;
}

/** The buyer's customer record and loyalty points in this company, kept live. */
export function useBuyerPoints(phone: unknown, companyId: string, settings: CompanySettingsSource | null): { customer: LocalRow | null; points: number } {
  const digits = String(phone ?? '').replace(/\D/g, '');
  const value = useLiveQuery(async () => {
    if (digits.length < 10) return { customer: null, points: 0 };
    const last10 = normalizePhone(digits);
    const rows = await localDb.customers.where('phone').anyOf(storedPhoneForms(digits)).toArray();
    const customer = rows.find((c) => matchesCompanyScope(c.companyId, companyId, settings ?? undefined) && normalizePhone(String(c.phone ?? '')) === last10) ?? null;
    if (!customer) return { customer: null, points: 0 };
    let points: number;
    if (isDefaultCompanyId(companyId, settings ?? undefined)) points = Number(customer.points) || 0;
    else {
      const row = await localDb.customer_loyalty_points.where('[companyId+customerId]').equals([companyId, String(customer.id ?? '')]).first();
      points = Number(row?.points) || 0;
    }
    return { customer, points: Math.max(0, points) };
  }, [digits, companyId, settings]);
  return value ?? { customer: null, points: 0 };
}

/** Serial rows carrying exactly this code. */
export function readSerialsByCode(code: string): Promise<LocalRow[]> {
  return code ? localDb.product_serials.where('imei').equals(code).toArray() : Promise.resolve([]);
}

const noSerials = (): Promise<LocalRow[]> => Promise.resolve([]);

/** The serial look-up of a scan; while the device holds no serial at all, a scan reads none. */
export function useSerialLookup(): (code: string) => Promise<LocalRow[]> {
  const any = useLiveQuery(async () => (await localDb.product_serials.toCollection().first()) !== undefined, []);
  return any === false ? noSerials : readSerialsByCode;
}

/** The vouchers of a code (any case) and the bills that used it, for the coupon checks. */
export async function readCouponRows(code: string): Promise<{ vouchers: LocalRow[]; invoices: LocalRow[] }> {
  const c = code.trim();
  if (!c) return { vouchers: [], invoices: [] };
  const [vouchers, invoices] = await Promise.all([
    localDb.vouchers.where('code').equalsIgnoreCase(c).toArray(),
    localDb.invoices.where('voucherCode').equalsIgnoreCase(c).toArray(),
  ]);
  return { vouchers, invoices };
}

/** The custom prices of one numbered price list. */
export function usePriceListRows(list: unknown): Obj[] {
  const id = String(list ?? '');
  const rows = useLiveQuery(async (): Promise<LocalRow[]> => (/^\d+$/.test(id) ? localDb.product_prices.where('priceListId').anyOf([id, Number(id)]).toArray() : []), [id]);
  return useMemo(() => (rows ?? []) as Obj[], [rows]);
}

/** The store's first numbered, saved bill (none or one): the first one found ends the read. */
export function useFirstStoreBill(storeId: string, enabled: boolean): LocalRow[] {
  const found = useLiveQuery(
    async () => {
      if (!enabled || !storeId) return [];
      const bill = await localDb.invoices.where('invoiceNo').above('').filter((b) => b.storeId === storeId && String(b.invoiceNo ?? '').trim() !== '' && b.documentStatus !== 'draft').first();
      return bill ? [bill] : [];
    },
    [storeId, enabled],
  );
  return found ?? NO_ROWS;
}

const NO_ROWS: LocalRow[] = [];

/**
 * The bill lines that name a supplier, over every bill, read in the background when first wanted;
 * the bills of today come live from the caller, so a sale made now counts at once.
 */
export function useVendorBillsToday(wanted: boolean, todays: readonly InvoiceRecord[] | undefined): Obj[] {
  const older = useVendorBills(wanted);
  return useMemo(() => {
    const now = (todays ?? []) as unknown as Obj[];
    const ids = new Set(now.map((b) => String(b.id)));
    return [...(older ?? []).filter((b) => !ids.has(String(b.id))), ...now];
  }, [older, todays]);
}
