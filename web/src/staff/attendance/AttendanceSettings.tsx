// The store's attendance settings: half days, the link signature, store hours and automatic closing.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useStoreContext } from '../../stores/StoreContext';
import { normalizeTime12h } from '../payroll';
import { btn, input, type Row, type ShowToast } from './ui';
import '../texts';

export function AttendanceSettings({ showToast }: { showToast: ShowToast }) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? '';
  const stored = (store.activeStore?.settings ?? {}) as Row;
  // the boxes show a change at once; the store row follows when its save lands
  const [changed, setChanged] = useState<Row>({});
  const settings = { ...stored, ...changed };
  const [openTime, setOpenTime] = useState(normalizeTime12h(settings.attendance_open_time, '09:00 AM'));
  const [closeTime, setCloseTime] = useState(normalizeTime12h(settings.attendance_close_time, '09:00 PM'));

  async function save(patch: Row, done: string) {
    setChanged((c) => ({ ...c, ...patch }));
    try {
      // the whole settings object goes through the store update
      const answer = await store.updateStore(storeId, { settings: { ...settings, ...patch } }, { background: true });
      if (answer && 'skipped' in answer && answer.skipped && !answer.savedLocally) throw new Error('skipped');
      showToast(done, 'success');
    } catch {
      setChanged((c) => Object.fromEntries(Object.entries(c).filter(([k]) => !(k in patch))));
      showToast(t('staff.settings.failed'), 'error');
    }
  }
  const toggle = (key: string, on: boolean, onText: string, offText: string) => void save({ [key]: on }, on ? onText : offText);

  return (
    <details className="rounded-xl border p-3 text-sm">
      <summary className="cursor-pointer font-semibold">{t('staff.settings.title')}</summary>
      <div className="mt-3 space-y-2">
        <label className="block"><input type="checkbox" checked={settings.attendance_enable_half_day === true}
          onChange={(e) => toggle('attendance_enable_half_day', e.target.checked, t('staff.settings.halfOn'), t('staff.settings.halfOff'))} /> {t('staff.settings.halfDay')}</label>
        <label className="block"><input type="checkbox" checked={settings.attendance_require_signature !== false}
          onChange={(e) => toggle('attendance_require_signature', e.target.checked, t('staff.settings.signOn'), t('staff.settings.signOff'))} /> {t('staff.settings.signature')}</label>
        <label className="block"><input type="checkbox" checked={settings.attendance_auto_checkout !== false}
          onChange={(e) => void save({ attendance_auto_checkout: e.target.checked }, t('staff.settings.hoursSaved'))} /> {t('staff.settings.autoClose')}</label>
        <div className="flex flex-wrap items-end gap-2">
          <label className="block">{t('staff.settings.open')}<input className={input} value={openTime} onChange={(e) => setOpenTime(e.target.value)} /></label>
          <label className="block">{t('staff.settings.close')}<input className={input} value={closeTime} onChange={(e) => setCloseTime(e.target.value)} /></label>
          <button type="button" className={`${btn} border`} onClick={() => {
            const open = normalizeTime12h(openTime, '09:00 AM');
            const close = normalizeTime12h(closeTime, '09:00 PM');
            setOpenTime(open);
            setCloseTime(close);
            void save({ attendance_open_time: open, attendance_close_time: close }, t('staff.settings.hoursSaved'));
          }}>{t('staff.settings.saveHours')}</button>
        </div>
      </div>
    </details>
  );
}
