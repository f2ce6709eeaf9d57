// The English words of the bill's checks, a coupon's check and a saved exchange or refund: the rule
// modules read them here without the translation library, and the tables (checkTexts) add Hindi and
// Kannada.
export const checkWordsEn = {
  billCheck: {
    otherCompany: 'Cannot return an item from an invoice belonging to another company.', fullyReturned: 'This item has already been fully returned!',
    blocked: 'Blocked: {{reason}}', permissionOverride: 'Permission Override: {{reason}}',
    lineDone: 'This line was already refunded, returned, or exchanged.', allReturned: 'All purchased units have been returned.',
    periodEnded: 'Return period has ended.', returnNotAllowed: 'Return not allowed for this item.', lineLocked: 'This line is locked ({{reason}})', processed: 'processed',
    overrideExpired: 'Permission Override: Expired return allowed', refundTail: 'Refund: {{amount}}', dueTail: 'Amount due: {{amount}}',
    evenTail: 'No additional payment required', exchangeProcessed: 'Exchange processed! {{tail}}',
    gstinInvalid: 'Correct the customer GSTIN before saving. Its format is invalid.', b2bNeedsGstin: 'B2B requires the GST-registered customer’s GSTIN.',
    b2cHasGstin: 'This customer has a GSTIN. Select B2B, or correct the customer details if they are unregistered.',
    noLineDoc: 'At least one valid item required. Each must have a description.',
    noLineService: 'At least one valid item required. Each must have a description and a rate (price).',
    noLine: 'At least one valid item required. Each must have a description, Buy, and Sale (nonzero).',
    selectMethod: 'Please select the payment method', splitTotal: 'Split payment total must equal {{total}}. Enter amounts in Cash, UPI, Card, and/or Credit.',
    overStock: 'Stock limit exceeded for "{{name}}". Max available: {{n}}', overStockToast: '"{{name}}" has only {{n}} in stock!',
    shipping: 'Shipping Charges added: Street and Pincode are MANDATORY for shipping.', shippingToast: 'Shipping requires complete address (Street & Pincode)',
    gstRate: 'Choose the GST % for: {{name}}', supplier: 'Supplier name required for: {{name}}', item: 'Item', splitPercent: 'Please ensure split percentages add up to 100%',
    quoteFailed: 'Failed to save quote', estimateFailed: 'Failed to save estimate', saveFailed: 'Save Failed: {{message}}', unknownError: 'Unknown error',
    couponInvalid: 'Invalid Coupon', couponUsed: 'Coupon is expired or used', couponExpired: 'Coupon Expired',
    couponNoValue: 'Coupon has no value — re-sync or recreate it on the owner device', couponLimit: 'This coupon has reached its maximum usage limit of {{max}} uses.',
    couponSales: 'This coupon is only valid for Sales Products', couponService: 'This coupon is only valid for Service Items',
    couponProduct: 'This coupon is only valid for product: {{name}}', selectedProduct: 'selected product', couponCategory: 'This coupon is only valid for category: {{category}}',
    exchangeEqual: 'Exchange Complete — Equal Value', exchangeRefund: 'Exchange Complete — {{amount}} Refund Due to Customer',
    exchangeDue: 'Exchange Complete — {{amount}} Due', exchangeCollected: 'Exchange Complete — {{amount}} Collected', refundDone: 'Refund Complete — {{amount}}',
  },
};
