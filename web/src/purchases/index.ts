// What other features may use of purchases.
export { markSupplierDayPaid, type MarkDayPaidArgs, type SupplierDayPort } from './payoutBook';
export { localSupplierDayPort } from './payoutOperations';
export { buildSupplierDueRows, supplierStockDays, supplierBillDays, indexPurchaseStockAdds, getStockAddedAt } from './supplierDues';
export {
  buildDailySupplierDues, buildDailySupplierPayables, buildSupplierBillLines, buildSupplierDailyStock, buildSupplierStatement,
} from './supplierDues';
export { deletePurchaseExpenses, deleteSupplierExpenseAndRevert, removeDayLines, resetProductsVendorStatus, revertAllSupplierPayouts, revertExpensePayout } from './supplierPayoutRevert';
