// The staff member's picker of commission cards on this device.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { allStaffWidgets, STAFF_WIDGETS, useStaffWidgets } from './staffWidgets';

export function StaffDashboardCustomizeMenu() {
  const { t } = useTranslation();
  const [v, write] = useStaffWidgets();
  const [open, setOpen] = useState(false);
  const small = 'rounded border px-2 py-1';
  return (
    <div className="relative">
      <button type="button" aria-expanded={open} onClick={() => setOpen(!open)} className="rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium">{t('staffDash.widgets.customize')}</button>
      {open ? (
        <div role="dialog" aria-label={t('staffDash.widgets.title')} className="absolute right-0 z-20 mt-1 w-72 rounded-xl border border-gray-200 bg-white p-3 shadow-lg">
          <h2 className="font-semibold">{t('staffDash.widgets.title')}</h2>
          <p className="text-xs text-gray-500">{t('staffDash.widgets.hint')}</p>
          <div className="my-2 flex gap-2 text-xs">
            <button type="button" className={small} onClick={() => write(allStaffWidgets(true))}>{t('staffDash.widgets.showAll')}</button>
            <button type="button" className={small} onClick={() => write(allStaffWidgets(false))}>{t('staffDash.widgets.hideAll')}</button>
            <button type="button" className={small} onClick={() => write(allStaffWidgets(true))}>{t('staffDash.widgets.reset')}</button>
          </div>
          <ul className="space-y-1">
            {STAFF_WIDGETS.map((id) => (
              <li key={id}>
                <label className="flex items-center justify-between gap-2 text-sm">
                  <span>{t(`staffDash.widgets.names.${id}`)}</span>
                  <input type="checkbox" role="switch" checked={v[id]} onChange={(e) => write({ ...v, [id]: e.target.checked })} />
                </label>
              </li>
            ))}
          </ul>
        </div>
      ) : null}
    </div>
  );
}
