import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../core/ui/Icon';

export interface LocalDataBlockedScreenProps {
  previousShopName?: string | null;
  unsyncedTotal?: number | null;
  busy?: boolean;
  onLogout: () => void;
  onDiscard: () => void;
}

/** Shown instead of the app while this device holds another shop's data that may not be uploaded. */
export function LocalDataBlockedScreen({ previousShopName, unsyncedTotal, busy = false, onLogout, onDiscard }: LocalDataBlockedScreenProps) {
  const { t } = useTranslation();
  const [confirming, setConfirming] = useState(false);
  const shop = previousShopName?.trim() || t('localData.anotherShop');
  const count = Number(unsyncedTotal) || 0;
  return (
    <div className="flex min-h-screen items-center justify-center bg-gray-100 p-4">
      <div className="w-full max-w-lg rounded-2xl bg-white p-6 shadow-xl sm:p-8">
        <div className="mb-4 flex h-12 w-12 items-center justify-center rounded-full bg-amber-100 text-amber-700">
          <Icon name="store" className="text-2xl" />
        </div>
        <h1 className="text-xl font-semibold text-gray-900">{t('localData.title')}</h1>
        <p className="mt-3 text-gray-700">
          {count > 0 ? t('localData.unsyncedMessage', { count, shop }) : t('localData.unknownMessage', { shop })}
        </p>
        <p className="mt-3 text-sm text-gray-600">{t('localData.advice')}</p>
        {confirming ? (
          <div className="mt-6 rounded-xl border border-red-200 bg-red-50 p-4">
            <p className="text-sm font-medium text-red-800">{t('localData.confirm', { shop })}</p>
            <div className="mt-4 flex flex-wrap justify-end gap-3">
              <button type="button" disabled={busy} className="rounded-lg border border-gray-300 bg-white px-4 py-2 text-sm font-medium text-gray-700 disabled:opacity-50" onClick={() => setConfirming(false)}>
                {t('localData.cancel')}
              </button>
              <button type="button" disabled={busy} className="rounded-lg bg-red-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50" onClick={onDiscard}>
                {busy ? t('localData.deleting') : t('localData.confirmDelete')}
              </button>
            </div>
          </div>
        ) : (
          <div className="mt-6 flex flex-wrap gap-3">
            <button type="button" disabled={busy} className="flex-1 rounded-lg bg-blue-600 px-4 py-2.5 text-sm font-semibold text-white disabled:opacity-50" onClick={onLogout}>
              {t('localData.logout')}
            </button>
            <button type="button" disabled={busy} className="flex-1 rounded-lg border border-red-300 px-4 py-2.5 text-sm font-semibold text-red-700 disabled:opacity-50" onClick={() => setConfirming(true)}>
              {t('localData.discard')}
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
