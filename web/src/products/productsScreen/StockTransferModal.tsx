// Stock moved from one store or warehouse to another.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Dialog, Field, fieldInput } from '../DialogFrame';
import type { ProductRecord } from '../productRecord';

export interface Place { id: string; name: string; kind: 'store' | 'warehouse' }

export function StockTransferModal(props: { places: Place[]; currentStoreId: string; products: ProductRecord[]; busy: boolean; onConfirm: (a: { from: string; to: string; product: string; qty: number }) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [from, setFrom] = useState(props.currentStoreId);
  const [to, setTo] = useState('');
  const [product, setProduct] = useState('');
  const [qty, setQty] = useState('1');
  const same = !!from && from === to;
  const options = (source: boolean) => (['store', 'warehouse'] as const).map((kind) => (
    <optgroup key={kind} label={kind === 'store' ? t('products.stores') : t('products.warehouses')}>
      {props.places.filter((p) => p.kind === kind).map((p) => (
        <option key={p.id} value={p.id}>{p.name}{source && p.id === props.currentStoreId ? ` ${t('products.current')}` : ''}{!source && p.id === from ? ` ${t('products.disabled')}` : ''}</option>
      ))}
    </optgroup>
  ));
  return (
    <Dialog title={t('products.transferTitle')} onClose={props.onClose}>
      <div className="flex flex-col gap-3">
        <Field label={t('products.from')}><select className={fieldInput} value={from} onChange={(e) => setFrom(e.target.value)}><option value="" />{options(true)}</select></Field>
        <Field label={t('products.to')}><select className={fieldInput} value={to} onChange={(e) => setTo(e.target.value)}><option value="" />{options(false)}</select></Field>
        <Field label={t('products.product')}>
          <input className={fieldInput} list="transfer-products" placeholder={t('products.searchProduct')} value={product} onChange={(e) => setProduct(e.target.value)} />
          <datalist id="transfer-products">{props.products.map((p) => <option key={p.id} value={p.name}>Qty: {Number(p.qty) || 0}</option>)}</datalist>
        </Field>
        <Field label={t('products.moveQty')}><input className={fieldInput} type="number" min={1} value={qty} onChange={(e) => setQty(e.target.value)} /></Field>
        {same && <p role="alert" className="text-sm text-red-600">{t('products.samePlace')}</p>}
        <button type="button" disabled={same || props.busy} className="rounded bg-blue-600 px-3 py-2 text-white disabled:opacity-50"
          onClick={() => props.onConfirm({ from, to, product, qty: Number(qty) })}>{props.busy ? t('products.processing') : t('products.confirmTransfer')}</button>
      </div>
    </Dialog>
  );
}
