import type { UpdateOffer } from '../updater';

/** The Android build's offer of a newer version; a forced offer cannot be put off. */
export function UpdateOfferDialog({ offer, onLater, onUpdate }: { offer: UpdateOffer; onLater: () => void; onUpdate: () => void }) {
  return (
    <div className="fixed inset-0 z-[10001] flex items-center justify-center bg-black/70 p-4">
      <div role="dialog" aria-modal="true" aria-labelledby="update-offer-title" className="w-full max-w-sm rounded-2xl bg-white p-6 shadow-2xl">
        <h2 id="update-offer-title" className="text-lg font-semibold text-gray-900">
          Kestrova update available
        </h2>
        <p className="mt-1 text-sm font-medium text-blue-700">Version {offer.version}</p>
        <p className="mt-3 whitespace-pre-line text-sm text-gray-600">{offer.notes}</p>
        <div className="mt-6 flex justify-end gap-3">
          {offer.forced ? null : (
            <button type="button" className="rounded-lg border border-gray-300 px-4 py-2 text-sm font-medium text-gray-700" onClick={onLater}>
              Later
            </button>
          )}
          <button type="button" className="rounded-lg bg-blue-600 px-4 py-2 text-sm font-semibold text-white" onClick={onUpdate}>
            Update Now
          </button>
        </div>
      </div>
    </div>
  );
}
