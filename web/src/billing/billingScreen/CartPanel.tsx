// The items card: the cart's lines, a further blank line, and on a service bill with a drop-off
// checklist, what was received with each item and its condition.
import { useTranslation } from 'react-i18next';
import { offeredSuppliers } from '../../products/supplierStock';
import { gstSplitLabel } from '../../sales/supplyType';
import { Card } from '../BillingParts';
import { CartLines } from './CartLines';
import { DropoffChecklist } from './SignOffPanel';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function CartPanel({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { details, validation, billKind, cart, lineHandlers } = s;
  const { supplierUse, supplierList, serialTracking, features, products, nameIndex, gstOn } = s.data;
  return (
    <Card title={t('billing.items')}>
      <CartLines markEmpty={!!validation} suppliersFor={(m) => offeredSuppliers(m, billKind === 'service' ? 'service' : 'sales', supplierUse, supplierList)} serialLabels={serialTracking ? features.serialFieldLabels : null} items={cart.shownItems} products={products} index={nameIndex} kind={billKind} gstOn={gstOn} h={lineHandlers} supplyLabel={(r) => gstSplitLabel(r, details.type)} isNewItem={cart.isNewLine} />
      <button type="button" className="mt-2 text-sm text-indigo-700" onClick={cart.addBlankLine}>{t('billing.addLine')}</button>
      <DropoffChecklist s={s} />
    </Card>
  );
}
