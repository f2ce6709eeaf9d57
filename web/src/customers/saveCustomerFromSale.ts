// Creates or refreshes the customer of a saved bill and moves its loyalty points.
import { generateId } from '../core/utils';
import { getLoyaltyRowId, isDefaultCompanyId, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { getLoyaltySettings, loyaltyPointsForAmount } from '../sales/totals';
import { WALKING_CUSTOMER } from '../sales/invoiceRecord';
import { cleanMpin, findCustomerByPhone, isMpinTaken, mergeCustomerFields, type CustomerRecord, type LoyaltyPoints } from './customerRecord';

export interface CustomerSaleInput {
  db?: KestrovaDB;
  buyer: Record<string, unknown>;
  invoice: { companyId?: unknown } | null | undefined;
  totals: { totalAmount?: unknown; pointsRedeemedCount?: unknown; pointsRedeemed?: unknown };
  skipSave?: boolean;
  storeId: string | null | undefined;
  activeCompanyId?: unknown;
  seller: { loyalty?: Record<string, unknown> | null } | null | undefined;
  settings?: CompanySettingsSource | null;
}

const isPlaceholderName = (name: unknown) => String(name ?? '').trim().toLowerCase() === WALKING_CUSTOMER.toLowerCase();

/** Returns the customer as stored, or null when the buyer has no phone. */
export async function saveCustomerFromSale(input: CustomerSaleInput): Promise<CustomerRecord | null> {
  const db = input.db ?? localDb;
  const phone = String(input.buyer.phone ?? '').trim();
  if (!phone) return null;
  const company = String(input.invoice?.companyId || input.activeCompanyId || 'default');
  const customers = (await db.customers.toArray()) as CustomerRecord[];
  const match = findCustomerByPhone(customers, phone, company, input.settings);

  const loyalty = getLoyaltySettings(input.seller);
  const applies = loyalty.enabled && !input.skipSave;
  const redeemed = Math.max(0, Number(input.totals.pointsRedeemedCount ?? input.totals.pointsRedeemed) || 0);
  const net = applies ? loyaltyPointsForAmount(input.totals.totalAmount, loyalty) - redeemed : 0;
  // Points belong to the company the bill (and so the customer) is in.
  const mainCompany = isDefaultCompanyId(company, input.settings, input.storeId);

  let mPin: string | undefined;
  if ('mPin' in input.buyer) {
    mPin = cleanMpin(input.buyer.mPin);
    if (mPin && isMpinTaken(customers.filter((c) => c !== match), mPin, phone, company, input.settings)) mPin = '';
  }

  // The bill's placeholder name never overwrites the name a known customer was saved with.
  const buyer = match && isPlaceholderName(input.buyer.name) ? { ...input.buyer, name: '' } : input.buyer;
  let saved: CustomerRecord;
  if (match) {
    const record: CustomerRecord = {
      ...match,
      ...mergeCustomerFields(match, buyer, false),
      phone: match.phone,
      mPin: mPin ?? match.mPin ?? '',
      updatedAround: new Date().toISOString(),
      companyId: company,
      storeId: input.storeId ?? match.storeId,
    } as CustomerRecord;
    if (applies && mainCompany) record.points = Math.max(0, (Number(match.points) || 0) + net);
    saved = (await saveLocalRecord('customers', record, { action: 'UPDATE', db })) as CustomerRecord;
  } else {
    const { points: _dropped, ...rest } = buyer;
    const record: CustomerRecord = {
      ...rest,
      ...mergeCustomerFields({}, buyer, true),
      id: generateId(),
      phone,
      mPin: mPin ?? '',
      companyId: company,
      createdAt: new Date().toISOString(),
      storeId: input.storeId ?? undefined,
    } as CustomerRecord;
    if (applies && mainCompany) record.points = Math.max(0, net);
    saved = (await saveLocalRecord('customers', record, { action: 'INSERT', db })) as CustomerRecord;
  }

  if (applies && !mainCompany) {
    const row = (await db.customer_loyalty_points.where('[companyId+customerId]').equals([company, saved.id]).first()) as LoyaltyPoints | undefined;
    const points = Math.max(0, (Number(row?.points) || 0) + net);
    if (row) await saveLocalRecord('customer_loyalty_points', { ...row, points }, { action: 'UPDATE', db });
    else {
      await saveLocalRecord('customer_loyalty_points', {
        id: getLoyaltyRowId(input.storeId ?? '', company, saved.id), storeId: input.storeId ?? '', companyId: company, customerId: saved.id, points,
      }, { action: 'INSERT', db });
    }
  }
  return saved;
}
