// "Share Statement" on a supplier's sheet: the statement of the chosen dates as a PDF link (or the
// file) through the share dialog, for the supplier's phone when there is one.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { frameService, type DocumentShareRequest } from '../core/views/frameServices';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { buildSupplierBillStatement, supplierStatementPdf } from './purchasePdf';
import { sharePhone } from './purchaseShare';
import { buttonClass, ddmmyyyy } from './ui';
import './purchaseViewTexts';

export function StatementShareButton({ store, storeId, supplier, purchases, range, showToast }: {
  store: LocalRow; storeId: string; supplier: LocalRow; purchases: readonly LocalRow[]; range: { from: string; to: string }; showToast: FrameViewProps['showToast'];
}) {
  const { t } = useTranslation();
  const [request, setRequest] = useState<DocumentShareRequest | null>(null);
  const Dialog = frameService('documentShare')?.Dialog;
  if (!Dialog) return null;
  const open = () => {
    const { from, to } = range;
    const st = buildSupplierBillStatement(supplier, purchases, from, to);
    const name = String(supplier.shopName || supplier.name || '');
    const storeName = String(store.storeName || store.name || '');
    setRequest({
      storeId, storeName, documentNo: t('purchaseView.statementNo', { from: ddmmyyyy(from), to: ddmmyyyy(to) }), date: to, partyName: name,
      phone: sharePhone(supplier.phone || supplier.whatsapp) ?? '', email: String(supplier.email ?? '') || undefined, amount: st.due,
      fileName: `supplier_statement_${name.replace(/[^A-Za-z0-9._-]/g, '_') || 'supplier'}_${from}_${to}_${Date.now()}.pdf`,
      title: t('purchaseView.statementTitle', { name }), heading: t('purchaseView.shareStatement'), emailSubject: t('purchaseView.statementSubject', { store: storeName }),
      makePdf: async () => (await supplierStatementPdf(store, supplier, st, from, to)).output('blob'),
    });
  };
  return (
    <>
      <button type="button" className={buttonClass} onClick={open}>{t('purchaseView.shareStatement')}</button>
      {request && <Dialog request={request} onClose={() => setRequest(null)} showToast={showToast} />}
    </>
  );
}
