// The settings screen's WhatsApp tab: how bills are shared. The owner edits; staff sync the owner's
// copy and preview it. The message editor never lets a required tag go.
import { useCallback, useEffect, useRef, useState, type ChangeEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { supabase } from '../backend/supabaseClient';
import { safeLocalStorage } from '../core/env/browserEnv';
import { applyIncomingWaDesktopChannel, readWaDesktopChannel, rememberWaDesktopChannel, type WaDesktopChannel } from '../core/platform/openExternal';
import { localDb } from '../sync/localDb';
import { blockedMessage, guardTemplateEdit, restoreRequiredTags } from './placeholders';
import {
  applyOwnerWhatsAppSettingsToLocal, fetchOwnerWhatsAppSettingsForStore, formatWhatsAppMessage, notifySharingChanged, readCustomLinks, saveWhatsAppSettings,
  SCREEN_DEFAULT_TEMPLATE, WA_SETTINGS_SAVE_TIMEOUT_ERROR, type CustomLink,
} from './settingsService';
import './settingsTexts';

type Toast = (message: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
type Row = Record<string, unknown>;
type ChannelSave = boolean | 'skipped';
type ChannelSaveAnswer = ChannelSave | Promise<ChannelSave>;
interface ShareRow { id: string; customer_name?: string | null; invoice_number?: string | null; amount?: number | null; created_at?: string; expires_at?: string | null; public_url?: string | null }
interface VoucherRow { code?: string; discountType?: string; type?: string; value?: number | string; status?: string }

const ls = () => safeLocalStorage();
const flag = (k: string) => ls()?.getItem(k) === 'true';
const stamp = (iso?: string | null) => (iso ? new Date(iso).toLocaleString('en-IN', { day: '2-digit', month: 'short', hour: '2-digit', minute: '2-digit' }) : '-');
const clean = (s: string) => s.replace(/\uFFFD/g, '').replace(/â‚¹|₹/g, 'Rs.');

export function WhatsAppSettings({ storeId, showToast, currentUser, onDesktopChannelChange }: {
  storeId: string | null | undefined;
  showToast: Toast;
  currentUser: { id?: string | null; role?: string | null } | null;
  /** Saves the channel with the shop settings; answers whether it was saved for the shop. */
  onDesktopChannelChange?: (channel: WaDesktopChannel) => ChannelSaveAnswer;
}) {
  const { t } = useTranslation();
  const owner = String(currentUser?.role ?? '').toLowerCase() === 'owner';
  const [loading, setLoading] = useState(true);
  const [enabled, setEnabled] = useState(() => flag('wa_sharing_enabled'));
  const [sms, setSms] = useState(() => flag('sms_sharing_enabled'));
  const [email, setEmail] = useState(() => flag('email_sharing_enabled'));
  const [template, setTemplate] = useState(SCREEN_DEFAULT_TEMPLATE);
  const [links, setLinks] = useState<CustomLink[]>([]);
  const [channel, setChannel] = useState<WaDesktopChannel>(readWaDesktopChannel);
  const [salesCoupon, setSalesCoupon] = useState(() => ls()?.getItem('wa_linked_sales_voucher') ?? '');
  const [serviceCoupon, setServiceCoupon] = useState(() => ls()?.getItem('wa_linked_service_voucher') ?? '');
  const [vouchers, setVouchers] = useState<VoucherRow[]>([]);
  const [shares, setShares] = useState<ShareRow[]>([]);
  const [lastSync, setLastSync] = useState<string | null>(() => ls()?.getItem('wa_settings_last_sync') ?? null);
  const [preview, setPreview] = useState(false);
  const [saving, setSaving] = useState(false);
  const editing = useRef(false);
  const loadId = useRef(0);
  const lastRefusal = useRef(0);
  const editor = useRef<HTMLTextAreaElement | null>(null);

  const takeLocal = useCallback(() => {
    const stored = ls()?.getItem('wa_custom_message') ?? '';
    if (stored.includes('\uFFFD')) ls()?.removeItem('wa_custom_message');
    setTemplate(stored && !stored.includes('\uFFFD') ? stored : SCREEN_DEFAULT_TEMPLATE);
    if (ls()?.getItem('wa_custom_links') !== null) setLinks(readCustomLinks());
    setEnabled(flag('wa_sharing_enabled'));
    setSms(flag('sms_sharing_enabled'));
    setEmail(flag('email_sharing_enabled'));
  }, []);

  const loadShares = useCallback(async () => {
    if (!storeId) return;
    const { data } = await supabase.from('invoice_shares').select('id,customer_name,invoice_number,amount,created_at,expires_at,public_url')
      .eq('store_id', storeId).order('created_at', { ascending: false }).limit(10);
    setShares((data as ShareRow[] | null) ?? []);
  }, [storeId]);

  useEffect(() => {
    const id = ++loadId.current;
    editing.current = false;
    // the form starts from this device's copy at once; the cloud row replaces it when it comes
    // eslint-disable-next-line react-hooks/set-state-in-effect
    takeLocal();
    const stop = setTimeout(() => setLoading(false), 3000);
    void (async () => {
      try {
        if (!storeId) return;
        let row: Row | null = null;
        if (owner && currentUser?.id) {
          const r = await supabase.from('profiles').select('wa_sharing_enabled,wa_custom_message,wa_custom_links,sms_sharing_enabled,email_sharing_enabled').eq('id', currentUser.id).maybeSingle();
          if (r.error) console.warn('[WhatsAppSettings] read failed:', r.error);
          row = (r.data as Row | null) ?? null;
          if (row && id === loadId.current && !editing.current) applyOwnerWhatsAppSettingsToLocal(row);
        } else {
          await fetchOwnerWhatsAppSettingsForStore(storeId);
          row = {};
        }
        if (row && id === loadId.current && !editing.current) {
          takeLocal();
          notifySharingChanged();
        }
      } catch (e) {
        console.warn('[WhatsAppSettings] load failed:', e);
      } finally {
        if (id === loadId.current) setLoading(false);
        clearTimeout(stop);
      }
    })();
    void loadShares().catch(() => undefined);
    void localDb.table('vouchers').toArray().then((v) => setVouchers(v as VoucherRow[])).catch(() => setVouchers([]));
    return () => clearTimeout(stop);
  }, [storeId, owner, currentUser?.id, takeLocal, loadShares]);

  useEffect(() => {
    const onChannel = (e: Event) => {
      const d = (e as CustomEvent).detail ?? {};
      const settings = d.settings ?? { wa_desktop_channel: d.channel, __settingsRev: d.rev };
      const next = applyIncomingWaDesktopChannel(settings);
      if (next) setChannel(next);
    };
    window.addEventListener('wa-desktop-channel-changed', onChannel);
    window.addEventListener('settings-changed', onChannel);
    return () => {
      window.removeEventListener('wa-desktop-channel-changed', onChannel);
      window.removeEventListener('settings-changed', onChannel);
    };
  }, []);

  const saveAll = (next: { enabled: boolean; sms: boolean; email: boolean }) => {
    if (!owner || !storeId) return;
    void saveWhatsAppSettings(storeId, { enabled: next.enabled, smsSharingEnabled: next.sms, emailSharingEnabled: next.email, messageTemplate: template, customLinks: links })
      .catch((e) => console.warn('[WhatsAppSettings] background save failed:', e));
  };
  const toggle = (key: 'enabled' | 'sms' | 'email', value: boolean) => {
    const next = { enabled, sms, email, [key]: value };
    setEnabled(next.enabled);
    setSms(next.sms);
    setEmail(next.email);
    ls()?.setItem('wa_sharing_enabled', String(next.enabled));
    ls()?.setItem('sms_sharing_enabled', String(next.sms));
    ls()?.setItem('email_sharing_enabled', String(next.email));
    notifySharingChanged();
    saveAll(next);
  };

  const pickChannel = async (c: WaDesktopChannel) => {
    setChannel(c);
    rememberWaDesktopChannel(c);
    const names: Record<WaDesktopChannel, string> = { app: t('sharingSettings.channelApp'), api: t('sharingSettings.channelApi'), web: t('sharingSettings.channelWeb') };
    try {
      const r = onDesktopChannelChange ? await onDesktopChannelChange(c) : 'skipped';
      if (r === 'skipped' || r === false) showToast(t('sharingSettings.savedOnDevice'), 'info');
      else {
        const saved = `${t('sharingSettings.savedForShop')}${names[c]}`;
        showToast(saved, 'success');
      }
    } catch {
      showToast(t('sharingSettings.shopSyncFailed'), 'warning');
    }
  };

  const onEdit = (e: ChangeEvent<HTMLTextAreaElement>) => {
    editing.current = true;
    const { text, blocked } = guardTemplateEdit(template, e.target.value);
    if (blocked.length) {
      const caret = Math.max(0, e.target.selectionStart - (e.target.value.length - template.length));
      e.target.value = template;
      e.target.setSelectionRange(caret, caret);
      if (Date.now() - lastRefusal.current > 1000) {
        lastRefusal.current = Date.now();
        showToast(blockedMessage(blocked), 'warning');
      }
      return;
    }
    setTemplate(text);
  };

  const save = async () => {
    if (!currentUser?.id) return showToast(t('sharingSettings.mustSignIn'), 'error');
    if (!owner) return showToast(t('sharingSettings.staffOnlySync'), 'info');
    if (!storeId) return showToast(t('sharingSettings.storeNotLoaded'), 'error');
    const restored = restoreRequiredTags(template, template);
    const kept = `${t('sharingSettings.keptTags')}${restored.restored.join(', ')}`;
    if (restored.restored.length) showToast(kept, 'info');
    const text = clean(restored.text);
    setTemplate(text);
    setSaving(true);
    try {
      await saveWhatsAppSettings(storeId, { enabled, smsSharingEnabled: sms, emailSharingEnabled: email, messageTemplate: text, customLinks: links });
      ls()?.setItem('wa_linked_sales_voucher', salesCoupon);
      ls()?.setItem('wa_linked_service_voucher', serviceCoupon);
      showToast(t('sharingSettings.savedSynced'), 'success');
    } catch (e) {
      const msg = (e as Error)?.message ?? '';
      if (msg === WA_SETTINGS_SAVE_TIMEOUT_ERROR) showToast(t('sharingSettings.slowNetwork'), 'warning');
      else if (msg === 'MISSING_STORE_ID') showToast(t('sharingSettings.storeNotLoaded'), 'error');
      else showToast(t('sharingSettings.saveFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  const syncNow = async () => {
    try {
      const r = await fetchOwnerWhatsAppSettingsForStore(storeId);
      if (!r.ok) return showToast(t('sharingSettings.ownerNotFound'), 'warning');
      const now = new Date().toISOString();
      ls()?.setItem('wa_settings_last_sync', now);
      setLastSync(now);
      takeLocal();
      notifySharingChanged();
      showToast(t('sharingSettings.synced'), 'success');
    } catch {
      showToast(t('sharingSettings.syncFailedRetry'), 'error');
    }
  };

  const reset = () => {
    editing.current = true;
    setTemplate(SCREEN_DEFAULT_TEMPLATE);
    setLinks([]);
    for (const k of ['wa_custom_message', 'wa_custom_links', 'wa_linked_voucher', 'wa_linked_voucher_ticket']) ls()?.removeItem(k);
    showToast(t('sharingSettings.resetDone'), 'info');
  };

  const voucherLabel = (v: VoucherRow) => {
    const fixed = /fixed|flat|amount/i.test(String(v.discountType ?? v.type ?? ''));
    return `${v.code} (${fixed ? `₹${v.value}` : `${v.value}%`} OFF)`;
  };
  const activeVouchers = vouchers.filter((v) => v.code && String(v.status ?? 'active').toLowerCase() === 'active');
  const complete = links.filter((l) => l.label.trim() && l.url.trim()).length;
  const anyOn = enabled || sms || email;
  const disabled = !owner;

  if (loading) return <p className="p-4 text-sm text-gray-500">{t('sharingSettings.loading')}</p>;
  return (
    <section aria-label={t('sharingSettings.title')} className="space-y-4">
      {!owner && (
        <div className="rounded-lg bg-blue-50 p-3 text-sm text-blue-900">
          <p>{t('sharingSettings.staffNote')}</p>
          <p className="mt-1">{t('sharingSettings.lastSynced')}{lastSync ? stamp(lastSync) : t('sharingSettings.never')}</p>
          <button type="button" className="mt-2 rounded bg-blue-600 px-3 py-1 text-white" onClick={() => void syncNow()}>{t('sharingSettings.syncNow')}</button>
        </div>
      )}
      <div className="space-y-2 rounded-lg border bg-white p-4">
        {([['enabled', enabled, 'autoSend'], ['sms', sms, 'showSms'], ['email', email, 'showEmail']] as const).map(([key, on, label]) => (
          <label key={key} className="flex items-center gap-2 text-sm">
            <input type="checkbox" role="switch" checked={on} disabled={disabled} onChange={(e) => toggle(key, e.target.checked)} />
            {t(`sharingSettings.${label}`)}
          </label>
        ))}
      </div>
      <fieldset className="rounded-lg border bg-white p-4 text-sm" disabled={disabled}>
        <legend className="font-semibold">{t('sharingSettings.linkStyle')}</legend>
        {(['app', 'api', 'web'] as const).map((c) => (
          <label key={c} className="mr-4 inline-flex items-center gap-1">
            <input type="radio" name="wa-desktop-channel" checked={channel === c} onChange={() => void pickChannel(c)} />
            {t(`sharingSettings.style${c === 'app' ? 'App' : c === 'api' ? 'Api' : 'Web'}`)}
          </label>
        ))}
      </fieldset>
      {anyOn && (
        <div className="space-y-4 rounded-lg border bg-white p-4 text-sm">
          <div>
            <p className="font-semibold">{t('sharingSettings.yourLinks')} <span className="text-gray-500">{t('sharingSettings.completeLinks', { count: complete })}</span></p>
            {links.map((l, i) => (
              <div key={i} className="mt-1 flex gap-2">
                <input aria-label={t('sharingSettings.linkLabel')} className="w-32 rounded border px-2 py-1" value={l.label} disabled={disabled}
                  onChange={(e) => setLinks(links.map((x, j) => (j === i ? { ...x, label: e.target.value } : x)))} />
                <input aria-label={t('sharingSettings.linkUrl')} className="flex-1 rounded border px-2 py-1" value={l.url} disabled={disabled}
                  onChange={(e) => setLinks(links.map((x, j) => (j === i ? { ...x, url: e.target.value } : x)))} />
                <button type="button" aria-label={t('sharingSettings.removeLink')} disabled={disabled} onClick={() => setLinks(links.filter((_, j) => j !== i))}>×</button>
              </div>
            ))}
            <button type="button" className="mt-2 rounded border px-2 py-1" disabled={disabled} onClick={() => setLinks([...links, { label: '', url: '' }])}>{t('sharingSettings.addLink')}</button>
          </div>
          <div className="grid grid-cols-2 gap-3">
            {([['sales', salesCoupon, setSalesCoupon], ['service', serviceCoupon, setServiceCoupon]] as const).map(([kind, value, set]) => (
              <label key={kind} className="flex flex-col gap-1">
                {t(kind === 'sales' ? 'sharingSettings.salesCoupon' : 'sharingSettings.serviceCoupon')}
                <select className="rounded border px-2 py-1" value={value} disabled={disabled} onChange={(e) => set(e.target.value)}>
                  <option value="">{t(kind === 'sales' ? 'sharingSettings.noSalesCoupon' : 'sharingSettings.noServiceCoupon')}</option>
                  {activeVouchers.map((v) => <option key={v.code} value={v.code}>{voucherLabel(v)}</option>)}
                </select>
              </label>
            ))}
          </div>
          <label className="flex flex-col gap-1">
            <span className="font-semibold">{t('sharingSettings.customMessage')}</span>
            <textarea ref={editor} rows={12} className="rounded border p-2 font-mono text-xs" value={template} disabled={disabled} onChange={onEdit} />
            <span className="text-xs text-gray-500">{t('sharingSettings.placeholders')}</span>
          </label>
          <div className="flex gap-2">
            {owner && <button type="button" className="rounded bg-green-600 px-3 py-1.5 font-semibold text-white" disabled={saving} onClick={() => void save()}>{t('sharingSettings.saveMessage')}</button>}
            <button type="button" className="rounded border px-3 py-1.5" onClick={() => setPreview(true)}>{t('sharingSettings.preview')}</button>
            {owner && <button type="button" className="rounded border px-3 py-1.5" onClick={reset}>{t('sharingSettings.resetDefault')}</button>}
          </div>
        </div>
      )}
      {preview && (
        <div role="dialog" aria-modal="true" aria-label={t('sharingSettings.messagePreview')} className="rounded-lg border bg-gray-50 p-4 text-sm">
          <p className="font-semibold">{t('sharingSettings.messagePreview')}</p>
          <pre className="mt-2 whitespace-pre-wrap font-sans">{formatWhatsAppMessage(template, { customerName: 'Ravi Kumar', invoiceNo: 'INV-001', amount: '1,250.00', storeName: 'Your Shop', link: 'https://example.com/invoice/0123456789abcdef0123456789abcdef' }, links)}</pre>
          {complete === 0 && <p className="mt-1 text-xs text-gray-500">{t('sharingSettings.addLinksNote')}</p>}
          <button type="button" className="mt-2 rounded border px-3 py-1" onClick={() => setPreview(false)}>{t('sharingSettings.close')}</button>
        </div>
      )}
      <div className="rounded-lg border bg-white p-4 text-sm">
        <div className="flex items-center justify-between">
          <h3 className="font-semibold">{t('sharingSettings.recentShares')}</h3>
          <button type="button" className="rounded border px-2 py-1" onClick={() => void loadShares()}>{t('sharingSettings.refresh')}</button>
        </div>
        {shares.length === 0 ? <p className="mt-2 text-gray-500">{t('sharingSettings.noShares')}</p> : (
          <table className="mt-2 w-full text-left">
            <thead><tr>{['colCustomer', 'colInvoice', 'colAmount', 'colShared', 'colExpires'].map((k) => <th key={k}>{t(`sharingSettings.${k}`)}</th>)}<th /></tr></thead>
            <tbody>
              {shares.map((s) => (
                <tr key={s.id}>
                  <td>{s.customer_name || '-'}</td><td>{s.invoice_number}</td><td>₹{Number(s.amount ?? 0).toFixed(2)}</td><td>{stamp(s.created_at)}</td><td>{stamp(s.expires_at)}</td>
                  <td><button type="button" className="text-indigo-600 underline" onClick={() => {
                    navigator.clipboard?.writeText(String(s.public_url ?? '')).then(() => showToast(t('sharingSettings.linkCopied'), 'success'), () => showToast(t('sharingSettings.copyFailed'), 'error'));
                  }}>{t('sharingSettings.copyLink')}</button></td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <p className="mt-3 font-semibold">{t('sharingSettings.howItWorks')}</p>
        <ul className="list-disc pl-5 text-gray-600">
          {['how1', 'how2', 'how3', 'how4'].map((k) => <li key={k}>{t(`sharingSettings.${k}`)}</li>)}
        </ul>
      </div>
    </section>
  );
}
