// "Tier Pricing": one price per price list for the product in the form.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Dialog, Field } from './DialogFrame';
import type { TypedTiers } from './tierPrices';
import './editorTexts';

export function TierPricingDialog(props: { lists: readonly { id: string; name: string }[]; sellPrice: string; value: TypedTiers; onDone: (v: TypedTiers) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [v, setV] = useState<TypedTiers>(props.value);
  return (
    <Dialog title={t('productEditors.tierTitle')} onClose={props.onClose}>
      {props.lists.length === 0 ? <p>{t('productEditors.noPriceLists')}</p> : (
        <div className="flex flex-col gap-2">
          {props.lists.map((l) => (
            <Field key={l.id} label={l.name}>
              <input className="rounded border border-gray-300 px-2 py-1" type="number" min={0} placeholder={t('productEditors.tierDefault', { price: props.sellPrice || '0' })}
                value={v[l.id] ?? ''} onChange={(e) => setV((x) => ({ ...x, [l.id]: e.target.value }))} />
            </Field>
          ))}
        </div>
      )}
      <div className="mt-3 flex justify-end">
        <button type="button" className="rounded bg-blue-600 px-3 py-1 text-white" onClick={() => props.onDone(v)}>{t('productEditors.done')}</button>
      </div>
    </Dialog>
  );
}
