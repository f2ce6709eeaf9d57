// Bringing a bill's stock in: what is already in, a 1-click import of the pending lines at a 25%
// margin, or the bulk grid; each line can also be added on its own.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { emitWindowEvent } from '../core/events';
import { formatCurrency } from '../core/utils';
import type { FrameViewProps } from '../core/views/viewProps';
import type { CompanySettingsSource } from '../stores/companies';
import type { LocalRow } from '../sync/localDb';
import { importPurchaseLines } from './purchaseStock';
import { importSummary, quickImportLines, type ImportLine } from './stockImportSummary';
import { Dialog, buttonClass, primaryClass } from './ui';
import { VariantAllocationPanel } from './VariantAllocationPanel';
import './payoutTexts';
import './stockImportTexts';

export function PurchaseStockImportModal({ bill, storeId, settings, products, initialMode = 'choice', initialLine, onClose, onOpenBulk, showToast }: {
  bill: LocalRow; storeId: string; settings?: CompanySettingsSource | null; products: readonly LocalRow[]; initialMode?: 'choice' | 'variable'; initialLine?: number; onClose(): void; onOpenBulk(bill: LocalRow): void;
  showToast: FrameViewProps['showToast'];
}) {
  const { t } = useTranslation();
  const [filter, setFilter] = useState<'all' | 'pending' | 'added'>('all');
  const [mode, setMode] = useState<'choice' | 'variable'>(initialMode === 'variable' || bill.invoiceKind === 'variant' || bill.isVariantInvoice === true ? 'variable' : 'choice');
  const [current, setCurrent] = useState<number | null>(initialLine ?? null);
  const [busy, setBusy] = useState(false);
  const s = importSummary(bill);
  const run = async (lines: ImportLine[], one: string | null) => {
    if (lines.length === 0) return showToast(t('stockImport.nothing'), 'info');
    setBusy(true);
    try {
      const r = await importPurchaseLines({ billId: String(bill.id), storeId, settings, markup: 0.25, lines: lines.map((l) => ({ index: l.index, qty: l.remaining, rate: l.rate })) });
      showToast(one ? t('stockImport.added', { name: one }) : t('stockImport.imported', { count: r.count }), 'success');
    } catch (error) {
      console.error('[PurchaseStockImport] quick import failed', error);
      showToast(one ? t('stockImport.addFailed') : t('stockImport.failed'), 'error');
    } finally {
      setBusy(false);
    }
  };
  const attrs = (l: ImportLine) => [l.variation.shade && t('payouts.shade', { v: l.variation.shade }), l.variation.size && t('payouts.size', { v: l.variation.size }), l.variation.colour].filter(Boolean).join(' · ') || t('stockImport.normal');
  const shown = s.lines.filter((l) => filter === 'all' || (filter === 'added') === l.isAdded);

  if (s.allAdded) {
    return (
      <Dialog title={t('stockImport.title')} subtitle={String(bill.supplierName ?? '')} onClose={onClose}>
        <div className="space-y-3 text-sm">
          <p className="text-lg font-semibold text-green-700">{t('stockImport.allIn')}</p>
          <p>{t('stockImport.allInText', { n: s.total })}</p>
          <p className="font-semibold">{t('stockImport.verified', { n: s.total })}</p>
          <ul className="divide-y">{s.lines.map((l) => <li key={l.index} className="flex justify-between py-1"><span>{l.name}</span><span className="text-green-700">{t('stockImport.inCatalog')}</span></li>)}</ul>
          <div className="flex justify-end gap-2">
            <button type="button" className={buttonClass} onClick={() => (onClose(), emitWindowEvent('kestrova-change-view', 'inventory'))}>{t('stockImport.openInventory')}</button>
            <button type="button" className={primaryClass} onClick={onClose}>{t('stockImport.close')}</button>
          </div>
        </div>
      </Dialog>
    );
  }
  const pendingLines = s.lines.filter((l) => !l.isAdded);
  const line = pendingLines.find((l) => l.index === current) ?? pendingLines[0];
  if (mode === 'variable' && line) {
    return (
      <Dialog title={t('stockImport.variableTitle')} subtitle={String(bill.supplierName ?? '')} onClose={onClose} wide>
        <div className="mb-3 flex flex-wrap items-center gap-2 text-sm">
          <button type="button" className={buttonClass} onClick={() => setMode('choice')}>{t('stockImport.back')}</button>
          <label className="flex items-center gap-1">{t('stockImport.line')}
            <select className="rounded border px-2 py-1" value={line.index} onChange={(e) => setCurrent(Number(e.target.value))}>
              {pendingLines.map((l) => <option key={l.index} value={l.index}>{l.name}</option>)}
            </select>
          </label>
        </div>
        <VariantAllocationPanel key={line.index} bill={bill} line={line} products={products} storeId={storeId} settings={settings} showToast={showToast}
          onSaved={() => setCurrent(pendingLines.find((l) => l.index > line.index)?.index ?? null)} />
      </Dialog>
    );
  }
  const summary = s.variable && s.normal ? t('stockImport.both', { v: s.variable, n: s.normal }) : s.variable ? t('stockImport.onlyVariable', { v: s.variable }) : t('stockImport.onlyNormal', { n: s.normal });
  return (
    <Dialog title={t('stockImport.title')} subtitle={String(bill.supplierName ?? '')} onClose={onClose} wide>
      <div className="space-y-3 text-sm">
        <section aria-label={t('stockImport.analysis')} className="rounded-lg bg-indigo-50 p-3">
          <p className="font-semibold">{t('stockImport.analysis')}</p>
          <p>{summary}</p>
          <p className="text-xs text-gray-600">{s.pendingQty} · {formatCurrency(s.pendingAmount)}</p>
        </section>
        <div className="grid gap-2 md:grid-cols-2">
          <button type="button" className={`${primaryClass} text-left`} disabled={busy} onClick={() => void run(quickImportLines(s), null)}>
            {t('stockImport.quick', { n: s.pending })}<span className="block text-xs font-normal">{t('stockImport.quickHint')}</span>
          </button>
          <button type="button" className={`${buttonClass} text-left`} onClick={() => (onClose(), onOpenBulk(bill))}>
            {t('stockImport.bulk')}{s.recommended === 'bulk' && <span className="ml-1 rounded bg-green-100 px-1 text-xs">{t('stockImport.recommended')}</span>}
            <span className="block text-xs font-normal">{t('stockImport.bulkHint', { n: s.normal })}</span>
          </button>
          <button type="button" className={`${buttonClass} text-left md:col-span-2`} onClick={() => setMode('variable')}>
            {t('stockImport.variable')}{s.recommended === 'variable' && <span className="ml-1 rounded bg-green-100 px-1 text-xs">{t('stockImport.recommended')}</span>}
            <span className="block text-xs font-normal">{t('stockImport.variableHint')}</span>
          </button>
        </div>
        <div className="flex items-center justify-between">
          <p className="font-semibold">{t('stockImport.preview', { n: s.total })}</p>
          <div role="radiogroup" className="flex gap-1">
            {(['all', 'pending', 'added'] as const).map((f) => <button key={f} type="button" role="radio" aria-checked={filter === f} className={filter === f ? primaryClass : buttonClass} onClick={() => setFilter(f)}>{t(`stockImport.filter${f[0].toUpperCase()}${f.slice(1)}`)}</button>)}
          </div>
        </div>
        <ul className="divide-y">
          {shown.map((l) => (
            <li key={l.index} aria-label={`Import line ${l.name}`} className="flex items-center justify-between gap-2 py-1.5">
              <span><span className="font-medium">{l.name}</span><span className="block text-xs text-gray-500">{attrs(l)} · {l.qty} × {formatCurrency(l.rate)}</span></span>
              {l.isAdded ? <span className="text-green-700">{t('stockImport.inStock')}</span>
                : l.variation.isVariable ? <button type="button" className={buttonClass} onClick={() => (setCurrent(l.index), setMode('variable'))}>{t('stockImport.allocate')}</button>
                : <button type="button" className={buttonClass} disabled={busy} onClick={() => void run([l], l.name)}>{t('stockImport.quickAdd')}</button>}
            </li>
          ))}
        </ul>
      </div>
    </Dialog>
  );
}
