// The hosted link of a bill's PDF, kept on the bill on this device and on the cloud row.
import { supabase } from '../backend/supabaseClient';
import { safeLocalStorage } from '../core/env/browserEnv';
import { localDb } from '../sync/localDb';

type Row = Record<string, unknown>;

export async function persistInvoicePdfUrl(invoiceId: unknown, storeId: unknown, link: unknown): Promise<void> {
  const id = String(invoiceId ?? '').trim();
  const url = String(link ?? '').trim();
  if (!id || !url) return;
  try {
    const table = localDb.table('invoices');
    const local = (await table.get(id)) as Row | undefined;
    if (!local) return;
    const active = String(safeLocalStorage()?.getItem('activeStoreId') ?? '').trim();
    const own = String(local.storeId ?? local.store_id ?? storeId ?? '').trim();
    if (active && own && active !== own) {
      console.info('[InvoicePdfPersistence] PDF link kept on this device. Invoice store does not match the active store.');
      await table.update(id, { pdfUrl: url });
      return;
    }
    const updatedAt = new Date().toISOString();
    await table.update(id, { pdfUrl: url, updated_at: updatedAt });
    // only the caller's own store's row can change: the store is part of the match
    let q = supabase.from('invoices').update({ pdf_url: url, updated_at: updatedAt }).eq('id', id);
    if (own) q = q.eq('store_id', own);
    const { data, error } = await q.select('id');
    if (error) console.warn('Could not save pdf_url on the server:', error);
    else if (!data || data.length === 0) console.info('Invoice is not on the server yet. The PDF link stays on the local bill until that bill syncs.');
  } catch (e) {
    console.warn('[InvoicePdfPersistence] failed:', e);
  }
}
