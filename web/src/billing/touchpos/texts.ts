// Labels of the touch point-of-sale screen, in the three languages.
import { addTranslations, t } from '../../core/i18n';
import type { HeldTitleWords } from './heldOrders';

const en = {
  pos: {
    supplyType: 'GST supply type',
    sales: 'Sales', service: 'Service', all: 'All', allItems: 'All Items', search: 'Search items or scan', searchLabel: 'Search products',
    general: 'General', customerDetails: 'Customer details', orderLines: 'Order lines', orderHeld: 'Order Held Successfully', orderRecalled: 'Order Recalled',
    heldBeforeRecall: 'The order on screen was held first ({{title}})', heldNoItems: 'No items', heldItem: 'Item', heldMore: '{{first}} +{{count}} more', holdFailed: 'Failed to hold order', newBillStarted: 'Started New Bill',
    categories: 'Categories', currentOrder: 'Current Order', bill: 'Bill #{{no}}', daily: 'DAILY', newBill: 'New', hold: 'Hold', recall: 'Recall',
    viewCart: 'View Cart', back: 'Back', cart: 'Cart', emptyCart: 'Cart is empty', total: 'Total', nos: 'Nos', savings: 'Savings: {{amount}}',
    lessReturns: 'Less: Returns', exchangeBill: 'Exchange bill', exchangeNote: 'Purchase − returns', netPayable: 'Net Payable', refundDue: 'Refund Due',
    inclPrice: ' (incl. in price)', phone: 'Customer phone', name: 'Customer name', address: 'Area / landmark', returning: 'Returning Customer', mpin: 'M-PIN',
    gstin: 'GSTIN', selectMethod: 'Select payment method', cash: 'Cash', upi: 'UPI', card: 'Card', credit: 'Credit', split: 'Split',
    splitTotal: 'Total: {{sum}}', splitCredit: ' | Credit: {{rest}}', discount: 'Discount', fixed: '₹', percentage: '%', shipping: 'Shipping',
    additional: 'Other charges', checkout: 'Checkout {{total}}', generateRefund: 'Generate refund', sendSignLink: 'Send sign link first',
    notPermitted: 'Sales Not Permitted', priceList: 'Price list', retail: 'Retail', wholesale: 'Wholesale', party: 'Party', bulkRetail: 'Bulk Retail',
    bulkWholesale: 'Bulk Wholesale', dailyBill: 'Daily Bill', todaysInvoices: "Today's Invoices", walkIn: 'Walk-in', startFresh: '+ Start Fresh Bill',
    noMatches: 'No matches for this number.', items: '{{n}} ITEMS', heldOrders: 'Held orders', noHeld: 'No held orders found', close: 'Close',
    deleteHeld: 'Delete held order', selectVariant: 'Select Variant', variantsFound: '{{n}} VARIANT(S) FOUND', outOfStock: 'Out of stock', left: '{{n}} left',
    noStock: ' No Stock', lowStock: ' Low Stock: {{n}}', bulkAvailable: '📦 {{unit}} available', increase: 'Increase', decrease: 'Decrease', remove: 'Remove',
    resize: 'Drag to resize cart panel • Double-click to reset', noProducts: 'No products in {{category}} → {{sub}}',
    noProductsHint: 'Try All Items or switch Sales / Service if stock is in the other mode.', tds: 'Customer deducted TDS', cashToCollect: 'Cash to collect: {{amount}}', gstNote: '{{pricing}} · {{type}}. Wholesale pricing does not change GST registration.',
    scanToPay: 'Scan to Pay', intra: 'Intra-State', inter: 'Inter-State', exchange: 'Exchange', refund: 'Refund',
    historyTitle: 'Select Returns from History', eligibleBills: 'Eligible bills', hideHistory: 'Hide History', selectNew: 'Select New Items Below',
    coupon: 'Coupon code', apply: 'Apply', loyaltyPoints: 'Loyalty Points', redeem: 'Redeem', cancel: 'Cancel',
    itemUsage: 'Item Usage', usageProduct: 'For Sales (Product)', usageSpare: 'For Service (Spare Part)', itemName: 'Item name', category: 'Category',
    subCategory: 'Sub category', vendor: 'Vendor', openingStock: 'Opening stock', buyPrice: 'Buy price', sellPrice: 'Sell price', quickAdd: 'Quick add item',
    camera: 'Camera scan', editLine: 'Edit', lineDetails: 'Details of', gstRate: 'GST', taxInclusive: 'Tax inclusive', matchHsn: 'Match HSN',
    warranty: 'Warranty', customWarranty: 'Custom warranty', unit: 'Unit', earnings: 'My earnings: {{total}}', balance: 'Balance: {{balance}}',
    pincode: 'PIN code', city: 'City', state: 'State', selectState: 'Select state', pickContact: 'Pick contact', verifying: 'Verifying GSTIN…',
    lookupFailed: 'GSTIN lookup failed', portalStatus: 'GST portal: {{status}}', customFields: 'Bill details',
  },
};

const hi: typeof en = {
  pos: {
    supplyType: 'GST आपूर्ति का प्रकार',
    sales: 'बिक्री', service: 'सर्विस', all: 'सभी', allItems: 'सभी आइटम', search: 'आइटम खोजें या स्कैन करें', searchLabel: 'उत्पाद खोजें',
    general: 'सामान्य', customerDetails: 'ग्राहक विवरण', orderLines: 'ऑर्डर की पंक्तियाँ', orderHeld: 'ऑर्डर होल्ड हो गया', orderRecalled: 'ऑर्डर वापस लाया गया',
    heldBeforeRecall: 'स्क्रीन वाला ऑर्डर पहले होल्ड किया गया ({{title}})', heldNoItems: 'कोई आइटम नहीं', heldItem: 'आइटम', heldMore: '{{first}} +{{count}} और', holdFailed: 'ऑर्डर होल्ड नहीं हो सका', newBillStarted: 'नया बिल शुरू हुआ',
    categories: 'श्रेणियाँ', currentOrder: 'मौजूदा ऑर्डर', bill: 'बिल #{{no}}', daily: 'दैनिक', newBill: 'नया', hold: 'होल्ड', recall: 'वापस लाएँ',
    viewCart: 'कार्ट देखें', back: 'वापस', cart: 'कार्ट', emptyCart: 'कार्ट खाली है', total: 'कुल', nos: 'नग', savings: 'बचत: {{amount}}',
    lessReturns: 'घटाएँ: वापसी', exchangeBill: 'एक्सचेंज बिल', exchangeNote: 'खरीद − वापसी', netPayable: 'कुल देय', refundDue: 'रिफंड देय',
    inclPrice: ' (कीमत में शामिल)', phone: 'ग्राहक फ़ोन', name: 'ग्राहक का नाम', address: 'क्षेत्र / लैंडमार्क', returning: 'पुराने ग्राहक', mpin: 'एम-पिन',
    gstin: 'जीएसटीआईएन', selectMethod: 'भुगतान का तरीका चुनें', cash: 'नकद', upi: 'यूपीआई', card: 'कार्ड', credit: 'उधार', split: 'विभाजित',
    splitTotal: 'कुल: {{sum}}', splitCredit: ' | उधार: {{rest}}', discount: 'छूट', fixed: '₹', percentage: '%', shipping: 'शिपिंग',
    additional: 'अन्य शुल्क', checkout: 'चेकआउट {{total}}', generateRefund: 'रिफंड बनाएँ', sendSignLink: 'पहले साइन लिंक भेजें',
    notPermitted: 'बिक्री की अनुमति नहीं', priceList: 'मूल्य सूची', retail: 'खुदरा', wholesale: 'थोक', party: 'पार्टी', bulkRetail: 'बल्क खुदरा',
    bulkWholesale: 'बल्क थोक', dailyBill: 'दैनिक बिल', todaysInvoices: 'आज के बिल', walkIn: 'वॉक-इन', startFresh: '+ नया बिल शुरू करें',
    noMatches: 'इस नंबर का कोई बिल नहीं।', items: '{{n}} आइटम', heldOrders: 'होल्ड ऑर्डर', noHeld: 'कोई होल्ड ऑर्डर नहीं', close: 'बंद करें',
    deleteHeld: 'होल्ड ऑर्डर हटाएँ', selectVariant: 'वेरिएंट चुनें', variantsFound: '{{n}} वेरिएंट मिले', outOfStock: 'स्टॉक में नहीं', left: '{{n}} बचे',
    noStock: ' स्टॉक नहीं', lowStock: ' कम स्टॉक: {{n}}', bulkAvailable: '📦 {{unit}} उपलब्ध', increase: 'बढ़ाएँ', decrease: 'घटाएँ', remove: 'हटाएँ',
    resize: 'कार्ट का आकार बदलने के लिए खींचें • रीसेट के लिए डबल-क्लिक', noProducts: '{{category}} → {{sub}} में कोई उत्पाद नहीं',
    noProductsHint: 'सभी आइटम देखें या बिक्री / सर्विस बदलें।', tds: 'ग्राहक ने टीडीएस काटा', cashToCollect: 'लेने योग्य नकद: {{amount}}', gstNote: '{{pricing}} · {{type}}. थोक दाम से GST पंजीकरण नहीं बदलता।',
    scanToPay: 'भुगतान के लिए स्कैन करें', intra: 'राज्य के भीतर', inter: 'अंतर-राज्य', exchange: 'एक्सचेंज', refund: 'रिफंड',
    historyTitle: 'पुराने बिलों से वापसी चुनें', eligibleBills: 'योग्य बिल', hideHistory: 'इतिहास छिपाएँ', selectNew: 'नीचे नए आइटम चुनें',
    coupon: 'कूपन कोड', apply: 'लागू करें', loyaltyPoints: 'लॉयल्टी पॉइंट', redeem: 'भुनाएँ', cancel: 'रद्द करें',
    itemUsage: 'आइटम का उपयोग', usageProduct: 'बिक्री के लिए (उत्पाद)', usageSpare: 'सर्विस के लिए (स्पेयर पार्ट)', itemName: 'आइटम का नाम', category: 'श्रेणी',
    subCategory: 'उप श्रेणी', vendor: 'विक्रेता', openingStock: 'शुरुआती स्टॉक', buyPrice: 'खरीद मूल्य', sellPrice: 'बिक्री मूल्य', quickAdd: 'जल्दी आइटम जोड़ें',
    camera: 'कैमरा स्कैन', editLine: 'बदलें', lineDetails: 'विवरण:', gstRate: 'जीएसटी', taxInclusive: 'टैक्स सहित', matchHsn: 'एचएसएन मिलाएँ',
    warranty: 'वारंटी', customWarranty: 'अपनी वारंटी', unit: 'इकाई', earnings: 'मेरी कमाई: {{total}}', balance: 'बाकी: {{balance}}',
    pincode: 'पिन कोड', city: 'शहर', state: 'राज्य', selectState: 'राज्य चुनें', pickContact: 'संपर्क चुनें', verifying: 'जीएसटीआईएन जाँच रहे हैं…',
    lookupFailed: 'जीएसटीआईएन जाँच विफल', portalStatus: 'जीएसटी पोर्टल: {{status}}', customFields: 'बिल विवरण',
  },
};

const kn: typeof en = {
  pos: {
    supplyType: 'GST ಪೂರೈಕೆ ಪ್ರಕಾರ',
    sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ', all: 'ಎಲ್ಲಾ', allItems: 'ಎಲ್ಲಾ ವಸ್ತುಗಳು', search: 'ವಸ್ತು ಹುಡುಕಿ ಅಥವಾ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ', searchLabel: 'ಉತ್ಪನ್ನ ಹುಡುಕಿ',
    general: 'ಸಾಮಾನ್ಯ', customerDetails: 'ಗ್ರಾಹಕರ ವಿವರ', orderLines: 'ಆರ್ಡರ್ ಸಾಲುಗಳು', orderHeld: 'ಆರ್ಡರ್ ಹೋಲ್ಡ್ ಆಯಿತು', orderRecalled: 'ಆರ್ಡರ್ ಮರಳಿ ತರಲಾಗಿದೆ',
    heldBeforeRecall: 'ಪರದೆಯ ಮೇಲಿದ್ದ ಆರ್ಡರ್ ಅನ್ನು ಮೊದಲು ಹೋಲ್ಡ್ ಮಾಡಲಾಗಿದೆ ({{title}})', heldNoItems: 'ಯಾವುದೇ ಐಟಂ ಇಲ್ಲ', heldItem: 'ಐಟಂ', heldMore: '{{first}} +{{count}} ಇನ್ನಷ್ಟು', holdFailed: 'ಆರ್ಡರ್ ಹೋಲ್ಡ್ ಆಗಲಿಲ್ಲ', newBillStarted: 'ಹೊಸ ಬಿಲ್ ಆರಂಭವಾಗಿದೆ',
    categories: 'ವರ್ಗಗಳು', currentOrder: 'ಈಗಿನ ಆರ್ಡರ್', bill: 'ಬಿಲ್ #{{no}}', daily: 'ದೈನಂದಿನ', newBill: 'ಹೊಸದು', hold: 'ಹೋಲ್ಡ್', recall: 'ಮರಳಿ ತನ್ನಿ',
    viewCart: 'ಕಾರ್ಟ್ ನೋಡಿ', back: 'ಹಿಂದೆ', cart: 'ಕಾರ್ಟ್', emptyCart: 'ಕಾರ್ಟ್ ಖಾಲಿಯಿದೆ', total: 'ಒಟ್ಟು', nos: 'ಸಂಖ್ಯೆ', savings: 'ಉಳಿತಾಯ: {{amount}}',
    lessReturns: 'ಕಳೆಯಿರಿ: ಹಿಂತಿರುಗಿಸಿದವು', exchangeBill: 'ವಿನಿಮಯ ಬಿಲ್', exchangeNote: 'ಖರೀದಿ − ಹಿಂತಿರುಗಿಸಿದವು', netPayable: 'ಪಾವತಿಸಬೇಕಾದ ಮೊತ್ತ', refundDue: 'ಮರುಪಾವತಿ ಬಾಕಿ',
    inclPrice: ' (ಬೆಲೆಯಲ್ಲಿ ಸೇರಿದೆ)', phone: 'ಗ್ರಾಹಕರ ಫೋನ್', name: 'ಗ್ರಾಹಕರ ಹೆಸರು', address: 'ಪ್ರದೇಶ / ಗುರುತು', returning: 'ಹಳೆಯ ಗ್ರಾಹಕ', mpin: 'ಎಂ-ಪಿನ್',
    gstin: 'ಜಿಎಸ್‌ಟಿಐಎನ್', selectMethod: 'ಪಾವತಿ ವಿಧಾನ ಆಯ್ಕೆಮಾಡಿ', cash: 'ನಗದು', upi: 'ಯುಪಿಐ', card: 'ಕಾರ್ಡ್', credit: 'ಸಾಲ', split: 'ವಿಭಜನೆ',
    splitTotal: 'ಒಟ್ಟು: {{sum}}', splitCredit: ' | ಸಾಲ: {{rest}}', discount: 'ರಿಯಾಯಿತಿ', fixed: '₹', percentage: '%', shipping: 'ಸಾಗಣೆ',
    additional: 'ಇತರ ಶುಲ್ಕ', checkout: 'ಚೆಕ್‌ಔಟ್ {{total}}', generateRefund: 'ಮರುಪಾವತಿ ರಚಿಸಿ', sendSignLink: 'ಮೊದಲು ಸಹಿ ಲಿಂಕ್ ಕಳುಹಿಸಿ',
    notPermitted: 'ಮಾರಾಟಕ್ಕೆ ಅನುಮತಿ ಇಲ್ಲ', priceList: 'ಬೆಲೆ ಪಟ್ಟಿ', retail: 'ಚಿಲ್ಲರೆ', wholesale: 'ಸಗಟು', party: 'ಪಾರ್ಟಿ', bulkRetail: 'ಬಲ್ಕ್ ಚಿಲ್ಲರೆ',
    bulkWholesale: 'ಬಲ್ಕ್ ಸಗಟು', dailyBill: 'ದೈನಂದಿನ ಬಿಲ್', todaysInvoices: 'ಇಂದಿನ ಬಿಲ್‌ಗಳು', walkIn: 'ವಾಕ್-ಇನ್', startFresh: '+ ಹೊಸ ಬಿಲ್ ಆರಂಭಿಸಿ',
    noMatches: 'ಈ ಸಂಖ್ಯೆಗೆ ಯಾವುದೇ ಬಿಲ್ ಇಲ್ಲ.', items: '{{n}} ವಸ್ತುಗಳು', heldOrders: 'ಹೋಲ್ಡ್ ಆರ್ಡರ್‌ಗಳು', noHeld: 'ಯಾವುದೇ ಹೋಲ್ಡ್ ಆರ್ಡರ್ ಇಲ್ಲ', close: 'ಮುಚ್ಚಿ',
    deleteHeld: 'ಹೋಲ್ಡ್ ಆರ್ಡರ್ ಅಳಿಸಿ', selectVariant: 'ವೇರಿಯಂಟ್ ಆಯ್ಕೆಮಾಡಿ', variantsFound: '{{n}} ವೇರಿಯಂಟ್ ಸಿಕ್ಕಿವೆ', outOfStock: 'ಸ್ಟಾಕ್ ಇಲ್ಲ', left: '{{n}} ಉಳಿದಿವೆ',
    noStock: ' ಸ್ಟಾಕ್ ಇಲ್ಲ', lowStock: ' ಕಡಿಮೆ ಸ್ಟಾಕ್: {{n}}', bulkAvailable: '📦 {{unit}} ಲಭ್ಯ', increase: 'ಹೆಚ್ಚಿಸಿ', decrease: 'ಕಡಿಮೆ ಮಾಡಿ', remove: 'ತೆಗೆದುಹಾಕಿ',
    resize: 'ಕಾರ್ಟ್ ಗಾತ್ರ ಬದಲಿಸಲು ಎಳೆಯಿರಿ • ಮರುಹೊಂದಿಸಲು ಡಬಲ್-ಕ್ಲಿಕ್', noProducts: '{{category}} → {{sub}} ನಲ್ಲಿ ಉತ್ಪನ್ನಗಳಿಲ್ಲ',
    noProductsHint: 'ಎಲ್ಲಾ ವಸ್ತುಗಳನ್ನು ನೋಡಿ ಅಥವಾ ಮಾರಾಟ / ಸೇವೆ ಬದಲಿಸಿ.', tds: 'ಗ್ರಾಹಕರು ಕಡಿತಗೊಳಿಸಿದ ಟಿಡಿಎಸ್', cashToCollect: 'ಪಡೆಯಬೇಕಾದ ನಗದು: {{amount}}', gstNote: '{{pricing}} · {{type}}. ಸಗಟು ಬೆಲೆಯಿಂದ GST ನೋಂದಣಿ ಬದಲಾಗುವುದಿಲ್ಲ.',
    scanToPay: 'ಪಾವತಿಗೆ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ', intra: 'ರಾಜ್ಯದೊಳಗೆ', inter: 'ಅಂತರ-ರಾಜ್ಯ', exchange: 'ವಿನಿಮಯ', refund: 'ಮರುಪಾವತಿ',
    historyTitle: 'ಹಳೆಯ ಬಿಲ್‌ಗಳಿಂದ ಹಿಂತಿರುಗಿಸುವಿಕೆ ಆಯ್ಕೆಮಾಡಿ', eligibleBills: 'ಅರ್ಹ ಬಿಲ್‌ಗಳು', hideHistory: 'ಇತಿಹಾಸ ಮರೆಮಾಡಿ', selectNew: 'ಕೆಳಗೆ ಹೊಸ ವಸ್ತುಗಳನ್ನು ಆಯ್ಕೆಮಾಡಿ',
    coupon: 'ಕೂಪನ್ ಕೋಡ್', apply: 'ಅನ್ವಯಿಸಿ', loyaltyPoints: 'ಲಾಯಲ್ಟಿ ಅಂಕಗಳು', redeem: 'ಬಳಸಿ', cancel: 'ರದ್ದು',
    itemUsage: 'ವಸ್ತುವಿನ ಬಳಕೆ', usageProduct: 'ಮಾರಾಟಕ್ಕೆ (ಉತ್ಪನ್ನ)', usageSpare: 'ಸೇವೆಗೆ (ಬಿಡಿಭಾಗ)', itemName: 'ವಸ್ತುವಿನ ಹೆಸರು', category: 'ವರ್ಗ',
    subCategory: 'ಉಪ ವರ್ಗ', vendor: 'ಮಾರಾಟಗಾರ', openingStock: 'ಆರಂಭಿಕ ಸ್ಟಾಕ್', buyPrice: 'ಖರೀದಿ ಬೆಲೆ', sellPrice: 'ಮಾರಾಟ ಬೆಲೆ', quickAdd: 'ತ್ವರಿತವಾಗಿ ವಸ್ತು ಸೇರಿಸಿ',
    camera: 'ಕ್ಯಾಮೆರಾ ಸ್ಕ್ಯಾನ್', editLine: 'ಬದಲಿಸಿ', lineDetails: 'ವಿವರಗಳು:', gstRate: 'ಜಿಎಸ್‌ಟಿ', taxInclusive: 'ತೆರಿಗೆ ಸೇರಿ', matchHsn: 'ಎಚ್‌ಎಸ್‌ಎನ್ ಹೊಂದಿಸಿ',
    warranty: 'ವಾರಂಟಿ', customWarranty: 'ಸ್ವಂತ ವಾರಂಟಿ', unit: 'ಘಟಕ', earnings: 'ನನ್ನ ಗಳಿಕೆ: {{total}}', balance: 'ಬಾಕಿ: {{balance}}',
    pincode: 'ಪಿನ್ ಕೋಡ್', city: 'ನಗರ', state: 'ರಾಜ್ಯ', selectState: 'ರಾಜ್ಯ ಆಯ್ಕೆಮಾಡಿ', pickContact: 'ಸಂಪರ್ಕ ಆಯ್ಕೆಮಾಡಿ', verifying: 'ಜಿಎಸ್‌ಟಿಐಎನ್ ಪರಿಶೀಲಿಸಲಾಗುತ್ತಿದೆ…',
    lookupFailed: 'ಜಿಎಸ್‌ಟಿಐಎನ್ ಪರಿಶೀಲನೆ ವಿಫಲ', portalStatus: 'ಜಿಎಸ್‌ಟಿ ಪೋರ್ಟಲ್: {{status}}', customFields: 'ಬಿಲ್ ವಿವರಗಳು',
  },
};

addTranslations({ en, hi, kn });

/** The words of a held order's title in the screen language. */
export function heldTitleWords(): HeldTitleWords {
  return { none: t('pos.heldNoItems'), item: t('pos.heldItem'), more: (first, count) => t('pos.heldMore', { first, count }) };
}
