import { useTranslation } from 'react-i18next';
import type { UpdateOffer } from '../updater';
import '../app/texts';

/** The Android build's offer of a newer version; a forced offer cannot be put off. */
export function UpdateOfferDialog({ offer, onLater, onUpdate }: { offer: UpdateOffer; onLater: () => void; onUpdate: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="fixed inset-0 z-[10001] flex items-center justify-center bg-black/70 p-4">
      <div role="dialog" aria-modal="true" aria-labelledby="update-offer-title" className="w-full max-w-sm rounded-2xl bg-white p-6 shadow-2xl">
        <h2 id="update-offer-title" className="text-lg font-semibold text-gray-900">
          {t('frame.updateTitle')}
        </h2>
        <p className="mt-1 text-sm font-medium text-blue-700">{t('frame.updateVersion', { version: offer.version })}</p>
        <p className="mt-3 whitespace-pre-line text-sm text-gray-600">{offer.notes}</p>
        <div className="mt-6 flex justify-end gap-3">
          {offer.forced ? null : (
            <button type="button" className="rounded-lg border border-gray-300 px-4 py-2 text-sm font-medium text-gray-700" onClick={onLater}>
              {t('frame.updateLater')}
            </button>
          )}
          <button type="button" className="rounded-lg bg-blue-600 px-4 py-2 text-sm font-semibold text-white" onClick={onUpdate}>
            {t('frame.updateNow')}
          </button>
        </div>
      </div>
    </div>
  );
}
