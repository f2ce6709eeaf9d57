// Paying a supplier: against one bill, or a lump sum against the balance.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency, getTodayIST } from '../core/utils';
import type { LocalRow } from '../sync/localDb';
import { payBalance, payBill } from './purchaseOperations';
import { FilePickButton, PasteBox, Thumb } from './SupplierImageInputs';
import { keepSupplierImage } from './supplierImages';
import './supplierImageTexts';
import './purchaseListTexts';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import { DateField } from '../core/ui/DateField';
import { purchaseErrorText } from './purchaseErrors';

export interface PayTarget { supplier: LocalRow; bill: LocalRow | null; due: number }

export function SupplierPayDialog(props: {
  target: PayTarget; storeId: string; companyId: string; userId: string | null; tds: { enabled: boolean; rate: number };
  onClose: () => void; showToast: (m: string, t?: 'success' | 'error' | 'warning' | 'info') => void;
}) {
  const { target } = props;
  const [amount, setAmount] = useState(target.due ? String(target.due) : '');
  const [mode, setMode] = useState('Cash');
  const [ref, setRef] = useState('');
  const [source, setSource] = useState<'business' | 'personal'>('business');
  const [date, setDate] = useState(getTodayIST());
  const [busy, setBusy] = useState(false);
  const [proof, setProof] = useState('');
  const { t } = useTranslation();
  const attach = async (file: File) => {
    try {
      setProof(await keepSupplierImage({ file, kind: 'proof', storeId: props.storeId, supplierId: String(target.supplier.id ?? ''), toast: props.showToast }));
    } catch (error) {
      props.showToast(error instanceof Error ? error.message : t('supplierImages.proofFailed'), 'error');
    }
  };
  const gross = Number(amount) || 0;
  const tds = props.tds.enabled ? Math.round(gross * props.tds.rate) / 100 : 0;
  const name = String(target.supplier.shopName || target.supplier.name || '');

  const confirm = async () => {
    if (busy) return;
    setBusy(true);
    try {
      const input = { supplier: target.supplier, amount: gross - tds, tdsAmount: tds, mode, ref, source, date, storeId: props.storeId, companyId: props.companyId, userId: props.userId, screenshot: proof || undefined };
      if (target.bill) await payBill(target.bill, input);
      else {
        const r = await payBalance(input);
        if (r.advance > 0) props.showToast(t('payDialog.advance', { amount: formatCurrency(r.advance) }), 'info');
      }
      props.showToast(t('payDialog.recorded', { amount: formatCurrency(gross), name }), 'success');
      props.onClose();
    } catch (error) {
      props.showToast(purchaseErrorText(error, t('payDialog.failed')), 'error');
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog title={target.bill ? t('payDialog.payBill', { no: String(target.bill.invoiceNo ?? '') }) : t('payDialog.payBalance')} subtitle={t('payDialog.due', { name, amount: formatCurrency(target.due) })} onClose={props.onClose}>
      <div className="space-y-3 text-sm">
        <label className="block">{t('payDialog.amount')}<input inputMode="decimal" className={inputClass} value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        {tds > 0 && <p>{t('payDialog.tdsLine', { tds: formatCurrency(tds), cash: formatCurrency(gross - tds) })}</p>}
        <label className="block">{t('payDialog.mode')}
          <select className={inputClass} value={mode} onChange={(e) => setMode(e.target.value)}>
            {['Cash', 'UPI', 'Cheque', 'Bank Transfer', 'Credit Card'].map((m) => <option key={m} value={m}>{t(`payDialog.modes.${m}`)}</option>)}
          </select>
        </label>
        {mode !== 'Cash' && <label className="block">{t('payDialog.reference')}<input className={inputClass} value={ref} onChange={(e) => setRef(e.target.value)} /></label>}
        <label className="block">{t('payDialog.date')}<DateField className={inputClass} label={t('payDialog.date')} value={date} onChange={setDate} /></label>
        <div role="group" aria-label={t('supplierImages.proof')} className="space-y-1">
          <span className="block">{t('supplierImages.proof')}</span>
          <div className="flex flex-wrap items-center gap-2">
            {proof && <Thumb src={proof} alt={t('supplierImages.proof')} />}
            <FilePickButton label={t('supplierImages.attachProof')} onFile={attach} />
            {proof && <button type="button" className={buttonClass} onClick={() => setProof('')}>{t('supplierImages.removeProof')}</button>}
          </div>
          {!proof && <PasteBox label={t('supplierImages.pasteProof')} onFile={attach} />}
        </div>
        <div role="radiogroup" aria-label={t('payDialog.paidFrom')} className="flex gap-2">
          {(['business', 'personal'] as const).map((s) => (
            <button key={s} type="button" role="radio" aria-checked={source === s} className={source === s ? primaryClass : buttonClass} onClick={() => setSource(s)}>{t(`payDialog.${s}`)}</button>
          ))}
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={props.onClose}>{t('payDialog.cancel')}</button>
          <button type="button" className={primaryClass} disabled={busy || !(gross > 0)} onClick={() => void confirm()}>{t('payDialog.confirm')}</button>
        </div>
      </div>
    </Dialog>
  );
}
