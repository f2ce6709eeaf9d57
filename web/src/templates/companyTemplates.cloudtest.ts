// Company print templates through the real local back end: members only (tables, save call,
// channel), compare-and-set between two devices, and a revision arriving on the channel.
import { afterAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { createShop, haveCloud, newClient, type Account } from '../sync/cloud/harness';
import { createCompanyTemplateSync, supabaseTemplateCloud, templatesChannelName } from './companySync';

const clients: ReturnType<typeof newClient>[] = [];
afterAll(async () => {
  for (const c of clients) await c.removeAllChannels();
});

async function signedIn(a: Account) {
  const c = newClient();
  const { error } = await c.auth.signInWithPassword({ email: a.email, password: a.password });
  if (error) throw error;
  clients.push(c);
  return c;
}

function device(client: ReturnType<typeof newClient>) {
  const data = new Map<string, string>();
  return createCompanyTemplateSync({
    cloud: supabaseTemplateCloud(client), storage: { getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v) },
    uuid: () => randomUUID(), now: () => Date.now(),
  });
}

function join(client: ReturnType<typeof newClient>, storeId: string, onRow?: (row: { company_id?: string; rev?: number }) => void) {
  return new Promise<string>((resolve) => {
    client.channel(templatesChannelName(storeId), { config: { private: true } })
      .on('postgres_changes' as never, { event: '*', schema: 'public', table: 'company_print_template_versions', filter: `store_id=eq.${storeId}` } as never,
        (p: { new?: { company_id?: string; rev?: number } }) => onRow?.(p.new ?? {}))
      .subscribe((status: string) => { if (status !== 'CLOSED') resolve(status); });
  });
}

describe.skipIf(!haveCloud)('company print templates through the back end', () => {
  it('members save and follow; another shop reads nothing, cannot save and cannot join the channel', async () => {
    const shop = await createShop(1, { printSettingsView: true });
    const other = await createShop(0);
    const owner = await signedIn(shop.owner);
    const staff = await signedIn(shop.staff[0]);
    const stranger = await signedIn(other.owner);

    const heard: number[] = [];
    expect(await join(staff, shop.storeId, (row) => row.rev && heard.push(Number(row.rev)))).toBe('SUBSCRIBED');
    expect(await join(stranger, shop.storeId)).not.toBe('SUBSCRIBED');

    const a = device(owner);
    const b = device(staff);
    a.stage(shop.storeId, 'default', { sales: { template: 'trovaty1' } });
    expect(await a.flush(shop.storeId, 'default')).toEqual({ saved: true });
    b.stage(shop.storeId, 'default', { sales: { template: 'modern' } });
    expect(await b.flush(shop.storeId, 'default')).toEqual({ saved: true, resolved: true });
    expect(b.read(shop.storeId, 'default')).toMatchObject({ rev: 1, templates: { sales: { template: 'trovaty1' } }, losingSave: { templates: { sales: { template: 'modern' } } } });

    // a delta on the stored revision, replayed from the change log by the other device
    a.stage(shop.storeId, 'default', { sales: { template: 'trovaty1', showBankDetails: false, pad: 'x'.repeat(80) } });
    expect(await a.flush(shop.storeId, 'default')).toEqual({ saved: true });
    await b.pullCompany(shop.storeId, 'default', 2);
    expect(b.read(shop.storeId, 'default')!.templates.sales.showBankDetails).toBe(false);
    await expect.poll(() => heard.includes(2), { timeout: 10_000 }).toBe(true);

    for (const table of ['company_print_templates', 'company_print_template_versions', 'company_print_template_changes']) {
      const r = await stranger.from(table).select('store_id').eq('store_id', shop.storeId);
      expect(r.data ?? [], table).toEqual([]);
    }
    const refused = await stranger.rpc('save_company_print_templates_first_save', {
      p_store_id: shop.storeId, p_company_id: 'default', p_expected_rev: 2, p_templates: { sales: {} }, p_request_id: randomUUID(), p_saved_at: null, p_contender_id: 'x',
    });
    expect(refused.error?.message).toMatch(/Only members of this store/);
    const direct = await owner.from('company_print_templates').update({ rev: 99 }).eq('store_id', shop.storeId);
    expect(direct.error).not.toBeNull();
  });
});
