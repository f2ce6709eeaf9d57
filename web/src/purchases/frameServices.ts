// What the purchases feature hands the rest of the app: the supplier day writer and the payout
// expense delete, over the local database, for the expense screen on the same floor; and the
// variant line import dialog, for the products screen's pending bill lines.
import { provideFrameServices } from '../core/views/frameServices';
import { ImportPurchaseVariantModal } from './ImportPurchaseVariantModal';
import type { SupplierDayPayment } from './payables';
import { markSupplierDayPaid } from './payoutBook';
import { localSupplierDayPort } from './payoutOperations';
import { deleteSupplierExpenseAndRevert } from './supplierPayoutRevert';

provideFrameServices({
  supplierDays: {
    markSupplierDayPaid: (args) => markSupplierDayPaid({ ...args, updatedPaymentObj: (args.updatedPaymentObj ?? null) as SupplierDayPayment | null }, localSupplierDayPort()),
    deleteSupplierExpense: (id, companyId) => deleteSupplierExpenseAndRevert(id, { companyId }),
  },
  purchaseVariantImport: { Dialog: ImportPurchaseVariantModal },
});
