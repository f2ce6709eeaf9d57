// WhatsApp campaigns: the dashboard of saved campaigns, the editor, and send mode, which works
// through the targets one by one in batches of 120 with a store-wide cooling pause.
import { useEffect, useMemo, useState } from 'react';
import { generateId, getTodayIST, formatDdMmYyyy } from '../core/utils';
import { holdsStrict, isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { getCompanyEffectiveSettings, matchesCompanyScope } from '../stores/companies';
import { markEditedCampaigns, mergeCampaignLists, prepareCampaignsForSettings, type Campaign } from '../sync/campaignLists';
import { useStoreContext } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { readParam, writeParam } from '../sync/settingsParams';
import { useLiveQuery } from '../sync/useLiveQuery';
import {
  BATCH_SIZE, CAMPAIGN_CATEGORIES, assessCampaignRisk, campaignCoupon, campaignMessage, coolingRemaining, formatMmSs, linkedVoucherCode,
  nextBatch, recordCampaignSend, skipCooling, templateFor, toggleShown, type GlobalCooldown, type SendRecord,
} from './campaignRules';
import type { CustomerRow } from './customerActivity';
import type { Row } from './ledgerRules';
import { saveSharedKeys } from './sharedKeys';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import { campaignWhatsAppNumber, chatLink, openExternalUrl } from './whatsapp';
import { t } from '../core/i18n';
import './campaignTexts';

const categoryLabel = (category: string) => ((CAMPAIGN_CATEGORIES as readonly string[]).includes(category) ? t(`campaign.category.${category}`) : category);

type Saving = void | Promise<void>;

export interface CampaignDialogProps extends FrameViewProps {
  rows: CustomerRow[];
  allCustomers: Row[];
  favorites: string[];
  filterChip: string;
  toDate: string;
  openNewest: boolean;
  onClose: () => void;
}

type Mode = { kind: 'dashboard' } | { kind: 'edit'; id: string | null } | { kind: 'send'; id: string };

export default function CampaignDialog(props: CampaignDialogProps) {
  const { currentUser, perms, showToast, requestConfirm, rows, allCustomers, favorites, filterChip, openNewest, onClose, seller } = props;
  const store = useStoreContext();
  const { activeStore, activeCompanyId, activeCompany } = store;
  const subject = { role: currentUser.role, permissions: perms };
  const [list, setList] = useState<Campaign[]>([]);
  const [cooldown, setCooldown] = useState<GlobalCooldown>({ lastBatchCompletedAt: null, totalSentInBatch: 0 });
  const [history, setHistory] = useState<Record<string, SendRecord>>({});
  const [mode, setMode] = useState<Mode>({ kind: 'dashboard' });
  const [now, setNow] = useState(() => Date.now());
  const vouchers = useLiveQuery(async () => (await localDb.vouchers.toArray()) as Row[], []) ?? [];
  // only the bills that used a campaign's coupon, to count its redemptions
  const campaignCodes = [...new Set(list.map(linkedVoucherCode).filter(Boolean))] as string[];
  const invoices = useLiveQuery(async () => (campaignCodes.length ? ((await localDb.invoices.where('voucherCode').anyOf(campaignCodes).toArray()) as Row[]) : []), [campaignCodes.join('\n')]) ?? [];
  const settings = activeStore?.settings ?? null;

  useEffect(() => {
    void (async () => {
      const params = (await readParam('whatsapp_campaigns')) as Campaign[] | null;
      const fromStore = activeStore && activeStore.synced !== 0 && Array.isArray(settings?.whatsapp_campaigns) ? mergeCampaignLists(settings!.whatsapp_campaigns, params ?? []) : null;
      const loaded = fromStore ?? params ?? [];
      setList(loaded);
      setCooldown((settings?.global_wa_cooldown as GlobalCooldown) ?? ((await readParam('global_wa_cooldown')) as GlobalCooldown) ?? { lastBatchCompletedAt: null, totalSentInBatch: 0 });
      setHistory((settings?.global_wa_customer_history as Record<string, SendRecord>) ?? ((await readParam('global_wa_customer_history')) as Record<string, SendRecord>) ?? {});
      if (openNewest && loaded.length) {
        const newest = [...loaded].filter((c) => matchesCompanyScope(c.companyId, activeCompanyId, settings)).sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))[0];
        if (newest) setMode({ kind: 'send', id: newest.id });
      }
    })();
  }, [activeStore?.id]); // eslint-disable-line react-hooks/exhaustive-deps

  useEffect(() => {
    // another device's campaign work arrives with the store settings
    const onSettings = (e: Event) => {
      const next = (e as CustomEvent).detail?.settings;
      if (!next) return;
      if (Array.isArray(next.whatsapp_campaigns)) {
        setList((prev) => {
          const merged = mergeCampaignLists(next.whatsapp_campaigns, prev);
          void writeParam('whatsapp_campaigns', merged, undefined, 1).catch((err) => console.warn('[Campaign] Failed to keep merged campaigns:', err));
          return merged;
        });
      }
      if (next.global_wa_cooldown) setCooldown(next.global_wa_cooldown);
      if (next.global_wa_customer_history) setHistory(next.global_wa_customer_history);
    };
    const onUploaded = (e: Event) => {
      const updated = (e as CustomEvent).detail?.list;
      if (Array.isArray(updated)) setList(updated);
    };
    window.addEventListener('settings-changed', onSettings);
    window.addEventListener('campaigns-updated', onUploaded);
    return () => {
      window.removeEventListener('settings-changed', onSettings);
      window.removeEventListener('campaigns-updated', onUploaded);
    };
  }, []);

  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, []);

  const mine = list.filter((c) => matchesCompanyScope(c.companyId, activeCompanyId, settings));
  const found = mode.kind !== 'dashboard' && mode.id ? mine.find((c) => c.id === mode.id) ?? null : null;
  // a campaign that left the company's scope or the list closes send mode
  if (mode.kind === 'send' && !found && list.length) setMode({ kind: 'dashboard' });
  const current = found;

  const saveList = async (next: Campaign[]) => {
    const marked = markEditedCampaigns(next, list);
    setList(marked);
    await saveSharedKeys(store, { whatsapp_campaigns: marked }, { whatsapp_campaigns: prepareCampaignsForSettings(marked) }, '[Campaign]');
  };
  const saveGlobal = async (c: GlobalCooldown, h: Record<string, SendRecord>) => {
    setCooldown(c);
    setHistory(h);
    await saveSharedKeys(store, { global_wa_cooldown: c, global_wa_customer_history: h }, undefined, '[GlobalWA]');
  };
  const remaining = coolingRemaining(cooldown, current, now);
  const askSkipCooling = () => requestConfirm(t('campaign.skipCoolingTitle'), t('campaign.skipCoolingText'), () => {
    const out = skipCooling(list);
    void saveList(out.campaigns);
    void saveGlobal(out.cooldown, history);
    showToast(t('campaign.coolingSkipped'), 'info');
  });

  const targetsFor = (category: string) => (category === 'favorites' ? favorites : category === 'custom' || category === 'all' ? rows.map((r) => String(r.id)) : rows.filter((r) => r.activity.segment === category).map((r) => String(r.id)));

  return (
    <Dialog title={mode.kind === 'send' && current ? t('campaign.sendTitle', { name: current.name }) : mode.kind === 'edit' ? t(mode.id ? 'campaign.editTitle' : 'campaign.createTitle') : t('campaign.dashTitle')}
      subtitle={t(mode.kind === 'send' ? 'campaign.sendSub' : mode.kind === 'edit' ? 'campaign.editSub' : 'campaign.dashSub')} onClose={onClose} wide>
      {remaining > 0 && (
        <div role="status" className="mb-3 rounded-lg border border-amber-300 bg-amber-50 p-3 text-sm">
          <p className="font-semibold">{t('campaign.coolingActive', { time: formatMmSs(remaining) })}</p>
          <p>🛡️ <b>{t('campaign.antiBanTitle')}</b> {t('campaign.antiBanText')}</p>
          <div className="my-1 h-1.5 rounded bg-amber-200"><div className="h-1.5 rounded bg-amber-500" style={{ width: `${100 - (remaining / 3_600_000) * 100}%` }} /></div>
          <button type="button" className={buttonClass} onClick={askSkipCooling}>{t('campaign.skipCoolingNow')}</button> <span className="text-xs">{t('campaign.autoUnlock', { time: formatMmSs(remaining) })}</span>
        </div>
      )}
      {mode.kind === 'dashboard' && (
        <div>
          <div className="mb-2 flex items-center justify-between">
            <h3 className="font-semibold">{t('campaign.saved', { n: mine.length })}</h3>
            <button type="button" className={primaryClass} onClick={() => (holdsStrict(subject, 'vouchersCreate') ? setMode({ kind: 'edit', id: null }) : showToast(t('campaign.noRight'), 'error'))}>{t('campaign.create')}</button>
          </div>
          {mine.length === 0 && <div className="p-6 text-center text-sm text-gray-500"><p className="font-semibold">{t('campaign.none')}</p><p>{t('campaign.noneHint')}</p></div>}
          <ul className="space-y-2">
            {mine.map((c) => {
              const sent = Number(c.sentCount) || (c.sentCustIds ?? []).length;
              const selected = Number(c.selectedCount) || (c.selectedCustIds ?? []).length;
              const code = linkedVoucherCode(c);
              return (
                <li key={c.id} className="rounded-lg border p-3 text-sm">
                  <div className="flex flex-wrap items-center justify-between gap-2">
                    <div><p className="font-semibold">{c.name}</p><p className="text-xs text-gray-500">{categoryLabel(c.category)}{code && ` · ${t('campaign.coupon', { code })}`} · {t('campaign.created', { date: formatDdMmYyyy(c.createdAt) })}</p></div>
                    <p>{t('campaign.sentOf', { sent, total: (c.selectedCustIds ?? []).length || selected })}{code && ` · ${t('campaign.redeemed', { n: invoices.filter((i) => matchesCompanyScope(i.companyId, activeCompanyId, settings) && i.voucherCode === code).length })}`}</p>
                  </div>
                  <div className="my-1 h-1.5 rounded bg-gray-100"><div className="h-1.5 rounded bg-emerald-500" style={{ width: `${selected ? Math.min(100, (sent / selected) * 100) : 0}%` }} /></div>
                  <div className="flex gap-2">
                    <button type="button" className={buttonClass} onClick={() => (holdsStrict(subject, 'vouchersCreate') ? setMode({ kind: 'edit', id: c.id }) : showToast(t('campaign.noRight'), 'error'))}>{t('campaign.edit')}</button>
                    <button type="button" className={buttonClass} onClick={() => setMode({ kind: 'send', id: c.id })}>{t('campaign.resume')}</button>
                    <button type="button" className={buttonClass} onClick={() => requestConfirm(t('campaign.resetTitle'), t('campaign.resetText'), () => {
                      void saveList(list.map((x) => (x.id === c.id ? { ...x, sentCustIds: [], skippedCustIds: [], sentCount: 0 } : x)));
                      showToast(t('campaign.resetDone'), 'success');
                    })}>{t('campaign.reset')}</button>
                    <button type="button" className={`${buttonClass} text-red-600`} aria-label={t('campaign.deleteNamed', { name: c.name })} onClick={() => {
                      if (!holdsStrict(subject, 'vouchersDelete')) return showToast(t('campaign.noDeleteRight'), 'error');
                      requestConfirm(t('campaign.deleteTitle'), t('campaign.deleteText'), () => { void saveList(list.filter((x) => x.id !== c.id)); showToast(t('campaign.deleted'), 'success'); });
                    }}>{t('campaign.delete')}</button>
                  </div>
                </li>
              );
            })}
          </ul>
        </div>
      )}
      {mode.kind === 'edit' && (
        <CampaignEditor
          campaign={current} vouchers={vouchers.filter((v) => matchesCompanyScope(v.companyId, activeCompanyId, settings))} favoritesCount={favorites.length} filterChip={filterChip}
          cooling={remaining} onSkipCooling={askSkipCooling} onCancel={() => setMode({ kind: 'dashboard' })}
          onSave={async (draft) => {
            if (!draft.name.trim()) return showToast(t('campaign.nameRequired'), 'error');
            const existing = current;
            const retarget = !existing || existing.category !== draft.category;
            const saved: Campaign = existing
              ? { ...existing, ...draft, name: draft.name.trim(), selectedCustIds: retarget ? targetsFor(draft.category) : existing.selectedCustIds }
              : { id: generateId(), companyId: activeCompanyId || 'default', createdAt: new Date().toISOString(), ...draft, name: draft.name.trim(), selectedCustIds: targetsFor(draft.category), sentCustIds: [], skippedCustIds: [], sendHistory: {}, lastBatchCompletedAt: null };
            saved.image1 = saved.image1Url;
            saved.image2 = saved.image2Url;
            await saveList(existing ? list.map((c) => (c.id === existing.id ? saved : c)) : [saved, ...list]);
            showToast(t(existing ? 'campaign.updatedDone' : 'campaign.createdDone'), 'success');
            setTimeout(() => setMode({ kind: 'dashboard' }), 400);
          }}
        />
      )}
      {mode.kind === 'send' && current && (
        <SendMode
          campaign={current} customers={allCustomers} rows={rows} favorites={favorites} history={history} cooldown={cooldown} now={now} remaining={remaining}
          vouchers={vouchers} seller={seller} storeName={String(getCompanyEffectiveSettings(settings, activeCompanyId, {}).storeName || getCompanyEffectiveSettings(settings, activeCompanyId, {}).name || activeCompany?.name || activeStore?.name || seller.storeName || seller.name || 'our store')}
          storeAddress={String(getCompanyEffectiveSettings(settings, activeCompanyId, {}).address || getCompanyEffectiveSettings(settings, activeCompanyId, {}).city || activeStore?.address || seller.address || seller.city || '')}
          showToast={showToast} onSkipCooling={askSkipCooling}
          onChange={(c) => void saveList(list.map((x) => (x.id === c.id ? c : x)))}
          onSent={(c, cd, h) => { void saveList(list.map((x) => (x.id === c.id ? c : x))); void saveGlobal(cd, h); }}
          onBack={() => setMode({ kind: 'dashboard' })}
          isOwner={isOwnerRole(currentUser.role)}
        />
      )}
    </Dialog>
  );
}

interface Draft {
  name: string;
  category: string;
  voucherCode: string;
  msgTemplate: string;
  image1Url: string;
  image2Url: string;
}

function CampaignEditor({ campaign, vouchers, favoritesCount, filterChip, cooling, onSkipCooling, onSave, onCancel }: {
  campaign: Campaign | null; vouchers: Row[]; favoritesCount: number; filterChip: string; cooling: number; onSkipCooling: () => void; onSave: (d: Draft) => Saving; onCancel: () => void;
}) {
  const startCategory = (CAMPAIGN_CATEGORIES as readonly string[]).includes(filterChip) && filterChip !== 'custom' ? filterChip : 'sales';
  const [draft, setDraft] = useState<Draft>(() => campaign
    ? { name: campaign.name ?? '', category: campaign.category ?? 'sales', voucherCode: campaign.voucherCode ?? '', msgTemplate: campaign.msgTemplate ?? '', image1Url: campaign.image1Url ?? '', image2Url: campaign.image2Url ?? '' }
    : { name: '', category: startCategory, voucherCode: '', msgTemplate: templateFor(startCategory, false), image1Url: '', image2Url: '' });
  const [saving, setSaving] = useState(false);
  const pick = (category: string, voucherCode: string) => setDraft({ ...draft, category, voucherCode, msgTemplate: templateFor(category, !!voucherCode) });
  return (
    <form className="space-y-3" onSubmit={async (e) => {
      e.preventDefault();
      if (saving) return;
      setSaving(true);
      try { await onSave(draft); } finally { setSaving(false); }
    }}>
      {cooling > 0 && <p className="rounded bg-amber-50 p-2 text-sm">{t('campaign.coolingNote', { time: formatMmSs(cooling) })} <button type="button" className="underline" onClick={onSkipCooling}>{t('campaign.skipBreak')}</button></p>}
      <label className="block text-sm font-medium">{t('campaign.name')}<input className={inputClass} value={draft.name} onChange={(e) => setDraft({ ...draft, name: e.target.value })} /></label>
      <label className="block text-sm font-medium">{t('campaign.target')}
        <select className={inputClass} value={draft.category} onChange={(e) => pick(e.target.value, draft.voucherCode)}>
          {CAMPAIGN_CATEGORIES.map((c) => <option key={c} value={c}>{c === 'favorites' ? `${categoryLabel(c)} (${favoritesCount})` : categoryLabel(c)}</option>)}
        </select>
      </label>
      <label className="block text-sm font-medium">{t('campaign.couponLink')}
        <select className={inputClass} value={draft.voucherCode} onChange={(e) => pick(draft.category, e.target.value)}>
          <option value="">{t('campaign.noVoucher')}</option>
          {vouchers.map((v) => <option key={v.id} value={v.code}>{t(String(v.type).startsWith('percent') ? 'campaign.percentOff' : 'campaign.rupeesOff', { code: v.code, value: v.value })}</option>)}
        </select>
      </label>
      <label className="block text-sm font-medium">{t('campaign.template')}<textarea rows={9} className={inputClass} value={draft.msgTemplate} onChange={(e) => setDraft({ ...draft, msgTemplate: e.target.value })} /></label>
      <p className="text-xs text-gray-500">{t('campaign.variables')} {'{customerName}'} {'{balanceDue}'} {'{couponCode}'} {'{discount}'} {'{expiryDate}'} {'{storeName}'} {'{storeAddress}'}</p>
      <fieldset className="grid gap-2 md:grid-cols-2">
        <legend className="text-sm font-medium">{t('campaign.media')}</legend>
        {(['image1Url', 'image2Url'] as const).map((k) => <input key={k} aria-label={t('campaign.banner', { n: k === 'image1Url' ? 1 : 2 })} className={inputClass} placeholder={t('campaign.pasteUrl')} value={draft[k]} onChange={(e) => setDraft({ ...draft, [k]: e.target.value.trim() })} />)}
      </fieldset>
      <div className="flex gap-2">
        <button type="submit" className={primaryClass} disabled={saving}>{t(saving ? 'campaign.saving' : campaign ? 'campaign.update' : 'campaign.save')}</button>
        <button type="button" className={buttonClass} onClick={onCancel}>{t('campaign.cancel')}</button>
      </div>
    </form>
  );
}

function SendMode({ campaign, customers, rows, favorites, history, cooldown, now, remaining, vouchers, storeName, storeAddress, showToast, onSkipCooling, onChange, onSent, onBack }: {
  campaign: Campaign; customers: Row[]; rows: CustomerRow[]; favorites: string[]; history: Record<string, SendRecord>; cooldown: GlobalCooldown; now: number; remaining: number;
  vouchers: Row[]; seller: Record<string, unknown>; storeName: string; storeAddress: string; showToast: FrameViewProps['showToast']; onSkipCooling: () => void;
  onChange: (c: Campaign) => void; onSent: (c: Campaign, cd: GlobalCooldown, h: Record<string, SendRecord>) => void; onBack: () => void; isOwner: boolean;
}) {
  const [tab, setTab] = useState<'campaign' | 'vip' | 'all'>('campaign');
  const [search, setSearch] = useState('');
  const [risky, setRisky] = useState<Row | null>(null);
  const selected: string[] = (campaign.selectedCustIds ?? []).map(String);
  const sent = new Set<string>((campaign.sentCustIds ?? []).map(String));
  const skipped = new Set<string>((campaign.skippedCustIds ?? []).map(String));
  const favSet = new Set(favorites);
  const balances = useMemo(() => new Map(rows.map((r) => [String(r.id), r.activity.balanceDue])), [rows]);
  const byId = new Map(customers.map((c) => [String(c.id), c]));
  const base = tab === 'campaign' ? selected.map((id) => byId.get(id)).filter(Boolean) as Row[] : tab === 'vip' ? customers.filter((c) => favSet.has(String(c.id))) : customers;
  const shown = base.filter((c) => String(c.name ?? '').toLowerCase().includes(search.toLowerCase()) || String(c.phone ?? '').includes(search));
  const next = selected.map((id) => byId.get(id)).find((c) => c && !sent.has(String(c.id)) && !skipped.has(String(c.id))) as Row | undefined;
  const left = selected.filter((id) => !sent.has(id) && !skipped.has(id)).length;

  const setSelected = (ids: string[]) => onChange({ ...campaign, selectedCustIds: ids, selectedCount: ids.length });
  const skip = (c: Row, reason = t('campaign.reasonUser')) => {
    onChange({ ...campaign, skippedCustIds: [...new Set([...(campaign.skippedCustIds ?? []), String(c.id)])] });
    showToast(reason ? t('campaign.skippedWhy', { name: c.name || t('campaign.customer'), reason }) : t('campaign.skippedToast', { name: c.name || t('campaign.customer') }), 'warning');
  };
  const send = (c: Row, force = false) => {
    const at = new Date().getTime();
    const id = String(c.id);
    const number = campaignWhatsAppNumber(c.phone);
    if (!number) return skip(c, t('campaign.reasonInvalid'));
    const risk = assessCampaignRisk(campaign, id, history, at);
    if (!force && risk.skip) return setRisky(c);
    const code = linkedVoucherCode(campaign);
    const voucher = code ? vouchers.find((v) => String(v.code).toUpperCase() === code.toUpperCase()) : null;
    const bal = balances.get(id) ?? 0;
    const text = campaignMessage({
      template: campaign.msgTemplate ?? '', customerName: String(c.name ?? ''), balanceDue: `₹${bal.toFixed(2)}`, storeName, storeAddress,
      coupon: campaignCoupon(voucher, getTodayIST()), image1Url: campaign.image1Url, image2Url: campaign.image2Url,
    });
    void openExternalUrl(chatLink(number, text)).catch((e) => console.warn('[Campaign] Could not open WhatsApp:', e));
    const out = recordCampaignSend(campaign, id, cooldown, history, at);
    onSent(out.campaign, out.cooldown, out.history);
  };

  return (
    <div className="space-y-3 text-sm">
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" className={buttonClass} onClick={onBack}>{t('campaign.back')}</button>
        <div role="tablist" className="flex gap-1">
          {([['campaign', t('campaign.tabCampaign', { n: selected.length })], ['vip', t('campaign.tabVip', { n: favorites.length })], ['all', t('campaign.tabAll', { n: customers.length })]] as const).map(([id, label]) => (
            <button key={id} role="tab" aria-selected={tab === id} type="button" className={`${buttonClass} aria-selected:bg-indigo-50`} onClick={() => setTab(id)}>{label}</button>
          ))}
        </div>
        <input type="search" aria-label={t('campaign.searchCustomers')} className={`${inputClass} max-w-xs`} placeholder={t('campaign.search')} value={search} onChange={(e) => setSearch(e.target.value)} />
      </div>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={buttonClass} onClick={() => {
          const r = toggleShown(selected, shown.map((c) => String(c.id)), [...sent]);
          setSelected(r.selected);
          if (r.capped) showToast(t('campaign.cappedBatch'), 'info');
        }}>{t('campaign.selectShown')}</button>
        <button type="button" className={buttonClass} onClick={() => { const ids = favorites.slice(0, BATCH_SIZE); setSelected(ids); showToast(t('campaign.targetingVip', { n: ids.length }), 'success'); }}>{t('campaign.targetVip', { n: favorites.length })}</button>
        <button type="button" className={buttonClass} onClick={() => {
          const ids = nextBatch(customers.map((c) => String(c.id)), [...sent]);
          if (!ids.length) return showToast(t('campaign.allSent'), 'info');
          onSent({ ...campaign, selectedCustIds: ids, selectedCount: ids.length, lastBatchCompletedAt: null }, { lastBatchCompletedAt: null, totalSentInBatch: 0 }, history);
          showToast(t('campaign.loadedBatch', { n: ids.length }), 'success');
        }}>{t('campaign.loadNext', { n: customers.filter((c) => !sent.has(String(c.id))).length })}</button>
      </div>
      <ul className="max-h-80 divide-y overflow-y-auto rounded border">
        {shown.map((c) => {
          const id = String(c.id);
          const isSel = selected.includes(id);
          const risk = assessCampaignRisk(campaign, id, history, now);
          const valid = !!campaignWhatsAppNumber(c.phone);
          const bal = balances.get(id) ?? 0;
          return (
            <li key={id} className="flex flex-wrap items-center gap-2 p-2" data-testid="campaign-customer">
              <input type="checkbox" aria-label={t('campaign.selectNamed', { name: c.name || t('campaign.noName') })} checked={isSel} onChange={() => setSelected(isSel ? selected.filter((x) => x !== id) : [...selected, id])} />
              <span className="font-medium">{String(c.name || t('campaign.noName'))}</span>
              {favSet.has(id) && <span className="text-amber-600">{t('campaign.vip')}</span>}
              {!valid && <span className="rounded bg-red-100 px-1 text-xs text-red-700">{t('campaign.invalidPhone')}</span>}
              {bal > 0 && <span className="text-xs text-red-700">{t('campaign.due', { amount: bal.toFixed(2) })}</span>}
              <span title={risk.message} className={`rounded px-1 text-xs ${risk.level === 'high' ? 'bg-red-100' : risk.level === 'moderate' ? 'bg-amber-100' : 'bg-emerald-50'}`}>{risk.label}</span>
              {isSel && (sent.has(id) ? <span className="text-emerald-700">{t('campaign.sent')}</span> : skipped.has(id)
                ? <><span className="text-gray-500">{t('campaign.skipped')}</span><button type="button" className="text-xs underline" onClick={() => onChange({ ...campaign, skippedCustIds: (campaign.skippedCustIds ?? []).filter((x: string) => x !== id) })}>{t('campaign.retry')}</button></>
                : <><button type="button" className="text-xs underline" onClick={() => skip(c)}>{t('campaign.skip')}</button><button type="button" className={buttonClass} onClick={() => send(c)}>{t(valid ? 'campaign.send' : 'campaign.autoSkip')}</button></>)}
            </li>
          );
        })}
      </ul>
      <footer className="flex flex-wrap items-center justify-between gap-2 border-t pt-2">
        <p>{t('campaign.progress', { sent: selected.filter((id) => sent.has(id)).length, total: selected.length, skipped: selected.filter((id) => skipped.has(id)).length, all: sent.size })}</p>
        {next ? (
          <div className="flex items-center gap-2">
            {remaining > 0 && <button type="button" className={buttonClass} onClick={onSkipCooling}>{t('campaign.coolingSkip', { time: formatMmSs(remaining) })}</button>}
            <button type="button" className={buttonClass} onClick={() => skip(next)}>{t('campaign.skip')}</button>
            {(() => {
              const risk = assessCampaignRisk(campaign, String(next.id), history, now);
              if (!campaignWhatsAppNumber(next.phone)) return <button type="button" className={primaryClass} onClick={() => send(next)}>{t('campaign.autoSkipInvalid', { name: String(next.name || t('campaign.noName')) })}</button>;
              return (
                <>
                  {risk.skip && <span className="text-xs text-red-700">{t('campaign.aiAlert', { ago: risk.ago, n: risk.count })}</span>}
                  <button type="button" className={primaryClass} onClick={() => send(next)}>{risk.skip ? t('campaign.sendAnyway', { n: left }) : t('campaign.sendTo', { name: next.name || t('campaign.noName'), n: left })}</button>
                </>
              );
            })()}
          </div>
        ) : <p className="font-semibold text-emerald-700">{t('campaign.allDone')}</p>}
      </footer>
      {risky && (
        <Dialog title={t('campaign.riskTitle')} subtitle={assessCampaignRisk(campaign, String(risky.id), history, now).message} onClose={() => setRisky(null)}>
          <div className="flex flex-col gap-2">
            <button type="button" className={primaryClass} onClick={() => { skip(risky, t('campaign.reasonAi')); showToast(t('campaign.protectedToast', { name: risky.name }), 'info'); setRisky(null); }}>{t('campaign.skipAi')}</button>
            <button type="button" className={buttonClass} onClick={() => { const c = risky; setRisky(null); send(c, true); }}>{t('campaign.sendRisk')}</button>
          </div>
        </Dialog>
      )}
    </div>
  );
}
