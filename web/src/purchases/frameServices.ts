// What the purchases feature hands the rest of the app: the supplier day writer, over the local
// database, for the expense screen that pays supplier days from its own floor.
import { provideFrameServices } from '../core/views/frameServices';
import type { SupplierDayPayment } from './payables';
import { markSupplierDayPaid } from './payoutBook';
import { localSupplierDayPort } from './payoutOperations';

provideFrameServices({
  supplierDays: {
    markSupplierDayPaid: (args) => markSupplierDayPaid({ ...args, updatedPaymentObj: (args.updatedPaymentObj ?? null) as SupplierDayPayment | null }, localSupplierDayPort()),
  },
});
