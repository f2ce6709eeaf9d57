// The viewer's on-screen heading: the document title of documentTitle() in the app's language.
import { t } from '../core/i18n';
import './viewerTitleTexts';

const WHOLE: Record<string, string> = {
  'SERVICE ESTIMATE': 'serviceEstimate', 'SALES ESTIMATE': 'salesEstimate', 'PROFORMA INVOICE': 'proforma', 'RESTOCK REQUEST - SERVICE': 'restockService',
  'RESTOCK REQUEST - SALES': 'restockSales', QUOTATION: 'quotation', 'DELIVERY CHALLAN': 'challan',
};
const KINDS: Record<string, string> = {
  SALES: 'sales', REFUND: 'refund', EXCHANGE: 'exchange', SERVICE: 'service', PARTY: 'party', 'BULK RETAIL': 'bulkRetail', 'BULK WHOLESALE': 'bulkWholesale', WHOLESALE: 'wholesale',
};
const DAILY = 'DAILY BILL ';

/** A title this does not know (a template's own header) is shown as it is. */
export function shownTitle(title: string): string {
  const daily = title.startsWith(DAILY);
  const rest = daily ? title.slice(DAILY.length) : title;
  let shown: string | null = WHOLE[rest] ? t(`viewerTitle.${WHOLE[rest]}`) : null;
  const m = shown ? null : /^(.+?) (TAX INVOICE|INVOICE)$/.exec(rest);
  if (m && KINDS[m[1]]) shown = t('viewerTitle.kindAndBase', { kind: t(`viewerTitle.kind.${KINDS[m[1]]}`), base: t(m[2] === 'INVOICE' ? 'viewerTitle.invoice' : 'viewerTitle.taxInvoice') });
  if (!shown) return title;
  return daily ? t('viewerTitle.daily', { title: shown }) : shown;
}
