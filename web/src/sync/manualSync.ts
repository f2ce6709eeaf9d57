// Manual operations of single screens: the settings screen's forced product pull and the cloud
// search of the invoice history.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import type { KestrovaDB } from './localDb';
import { hydrateInvoiceSupabaseRowForPull, mapFromSupabase } from './mapping';

/** A text as one literal value inside a filter list: its commas, brackets and wildcards stay text. */
export function literalPattern(text: string): string {
  const like = text.replace(/[\\%_]/g, (c) => `\\${c}`);
  return `"%${like.replace(/["\\]/g, (c) => `\\${c}`)}%"`;
}

export function createManualSync(deps: { db: KestrovaDB; client: () => any; canSync: () => boolean }) {
  return {
    /** Every cloud product of the store replaces the local row of the same id, unsynced ones too. */
    async forcePullProducts(storeId: string) {
      if (!deps.canSync()) return { success: false, error: 'Offline' };
      if (!storeId) return { success: false, error: 'No Store ID' };
      try {
        const rows: any[] = [];
        for (let from = 0; ; from += 1000) {
          const { data, error } = await deps.client().from('products').select('*').eq('store_id', storeId)
            .order('id', { ascending: true }).range(from, from + 999);
          if (error) return { success: false, error: `DB Error: ${error.message}` };
          rows.push(...(data ?? []));
          if (!data || data.length < 1000) break;
        }
        if (rows.length === 0) return { success: false, error: 'No products found in Cloud. Check if you are logged into the correct store.' };
        const mapped = rows.map((r) => {
          const m = mapFromSupabase('products', r)!;
          return { ...m, synced: 1, stockBaselineQty: Number(m.qty) || 0, stockPendingOp: null };
        });
        await deps.db.products.bulkPut(mapped);
        return { success: true, count: mapped.length };
      } catch (error) {
        return { success: false, error: (error as Error)?.message ?? String(error) };
      }
    },

    /** Up to 20 invoices whose customer name, phone or number contains the text; nothing is stored. */
    async searchRemoteInvoices(text: string, storeId: string) {
      if (!deps.canSync()) return { success: false, error: 'Offline' };
      if (!text || !storeId) return { success: false, error: 'Invalid params' };
      const p = literalPattern(text);
      const { data, error } = await deps.client().from('invoices').select('*').eq('store_id', storeId)
        .or(`customer_name.ilike.${p},customer_phone.ilike.${p},invoice_number.ilike.${p}`)
        .order('date', { ascending: false }).limit(20);
      if (error) return { success: false, error: error.message };
      const results = [];
      for (const row of data ?? []) results.push({ ...mapFromSupabase('invoices', await hydrateInvoiceSupabaseRowForPull(row)), synced: 1 });
      return { success: true, results };
    },
  };
}
