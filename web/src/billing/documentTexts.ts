// Labels of the quotation, estimate, history, return and viewer screens, in the three languages.
import { addTranslations } from '../frame/i18n';

const en = {
  docs: {
    search: 'Search Quote # or Customer...', date: 'Date', quoteNo: 'Quote #', customer: 'Customer', item: 'Item', servedBy: 'Served By', amount: 'Amount',
    time: 'Time', validUntil: 'Valid Until', status: 'Status', actions: 'Actions', viewQuote: 'View Quote', editQuote: 'Edit Quote',
    convert: 'Convert to Invoice', delete: 'Delete', noQuotes: 'No quotations found.', selected: '{{count}} Selected', deletePermanently: 'Delete Permanently',
    cancel: 'Cancel', selectRow: 'Select row', selectAll: 'Select all rows', showing: 'Showing {{shown}} of {{total}}',
    estimates: 'Estimates', estimatesHint: 'Sales & service estimates with delivery timing', estSearch: 'Search # / customer / phone',
    today: 'Today', week: 'This Week', month: 'This Month', pickDate: 'Pick Date', open: 'Open ({{count}})', converted: 'Converted ({{count}})', all: 'All ({{count}})',
    overdue: '{{count}} overdue (past ready-by)', estNo: 'Est #', type: 'Type', readyBy: 'Ready by', createdBy: 'Created by', total: 'Total', balance: 'Balance',
    payment: 'Payment', viewPrint: 'View / Print', edit: 'Edit', deliver: 'Deliver / Convert to Invoice', newEstimate: 'New Estimate',
    noEstimates: 'No estimates yet. Click New Estimate to create the first one.', loadMore: 'Load more ({{shown}} / {{total}})',
    deliverTitle: 'Deliver & Convert', estimate: 'Estimate', advance: 'Advance received', settle: 'Balance {{amount}} — how is it settled?',
    keepCredit: 'Keep as Credit (udhaar on ledger)', fullyPaid: 'Fully paid — nothing to collect.', confirmDeliver: 'Confirm — Deliver & Make Invoice',
    converting: 'Converting…', deliverNote: 'Stock is deducted now. Invoice date = today. Advance stays recorded with its original date.',
    deleteEstimate: 'Delete estimate', reason: 'Reason for deleting *', reasonHint: 'Why is this estimate being deleted? (recorded in the audit log)',
    readyByDate: 'Ready by date', readyByTime: 'Ready by time', showReadyBy: 'Print ready-by time', validUntilLabel: 'Valid until',
    history: 'Invoices', day: 'Day', view: 'View', returnItems: 'Return', customerBills: 'Invoice History', noHistory: 'No history found.',
    close: 'Close', print: 'Print', deliveryStatus: 'Delivery Status', statusLabel: 'Job or delivery status', locked: 'Cancelled/deleted bills are locked',
    processReturn: 'Process Return', processExchange: 'Process Exchange', returnMode: 'Return Mode', exchangeMode: 'Exchange Mode',
    soldAt: 'Sold At', available: 'Available', qtyFor: 'Quantity to return for {{name}}', condition: 'Restock Condition', refundMethod: 'Refund Method',
    resellable: 'Resellable', damaged: 'Damaged', totalRefund: 'Total Refund', confirmReturn: 'Confirm Return', processing: 'Processing...',
    noneAvailable: 'No items available for return', allProcessed: 'All items have either been processed or are blocked by policy.',
    taxable: 'Taxable value', tax: 'Tax', discount: 'Discount', shipping: 'Shipping', grandTotal: 'Grand Total', searchOnline: 'Search Online Database', searchingCloud: 'Searching Cloud...',
  },
};

const hi = {
  docs: {
    search: 'कोटेशन # या ग्राहक खोजें...', date: 'तारीख', quoteNo: 'कोटेशन #', customer: 'ग्राहक', item: 'सामान', servedBy: 'सेवा दी', amount: 'राशि',
    time: 'समय', validUntil: 'मान्य तक', status: 'स्थिति', actions: 'कार्य', viewQuote: 'कोटेशन देखें', editQuote: 'कोटेशन बदलें',
    convert: 'इनवॉइस में बदलें', delete: 'हटाएँ', noQuotes: 'कोई कोटेशन नहीं मिला।', selected: '{{count}} चुने गए', deletePermanently: 'स्थायी रूप से हटाएँ',
    cancel: 'रद्द करें', selectRow: 'पंक्ति चुनें', selectAll: 'सभी पंक्तियाँ चुनें', showing: '{{total}} में से {{shown}} दिखाए गए',
    estimates: 'एस्टिमेट', estimatesHint: 'डिलीवरी समय के साथ बिक्री और सेवा एस्टिमेट', estSearch: '# / ग्राहक / फ़ोन खोजें',
    today: 'आज', week: 'इस सप्ताह', month: 'इस महीने', pickDate: 'तारीख चुनें', open: 'खुले ({{count}})', converted: 'बदले गए ({{count}})', all: 'सभी ({{count}})',
    overdue: '{{count}} देर से (तैयार-समय बीता)', estNo: 'एस्टिमेट #', type: 'प्रकार', readyBy: 'तैयार समय', createdBy: 'बनाने वाला', total: 'कुल', balance: 'बाकी',
    payment: 'भुगतान', viewPrint: 'देखें / प्रिंट', edit: 'बदलें', deliver: 'डिलीवर / इनवॉइस बनाएँ', newEstimate: 'नया एस्टिमेट',
    noEstimates: 'अभी कोई एस्टिमेट नहीं। पहला बनाने के लिए नया एस्टिमेट दबाएँ।', loadMore: 'और दिखाएँ ({{shown}} / {{total}})',
    deliverTitle: 'डिलीवर और बदलें', estimate: 'एस्टिमेट', advance: 'मिला अग्रिम', settle: 'बाकी {{amount}} — कैसे चुकाया?',
    keepCredit: 'उधार रखें (खाते में)', fullyPaid: 'पूरा भुगतान — कुछ लेना नहीं।', confirmDeliver: 'पुष्टि — डिलीवर करें और इनवॉइस बनाएँ',
    converting: 'बदला जा रहा है…', deliverNote: 'स्टॉक अभी घटेगा। इनवॉइस की तारीख आज। अग्रिम अपनी मूल तारीख पर रहेगा।',
    deleteEstimate: 'एस्टिमेट हटाएँ', reason: 'हटाने का कारण *', reasonHint: 'यह एस्टिमेट क्यों हटाया जा रहा है? (ऑडिट लॉग में दर्ज)',
    readyByDate: 'तैयार तारीख', readyByTime: 'तैयार समय', showReadyBy: 'तैयार समय प्रिंट करें', validUntilLabel: 'मान्य तक',
    history: 'इनवॉइस', day: 'दिन', view: 'देखें', returnItems: 'वापसी', customerBills: 'इनवॉइस इतिहास', noHistory: 'कोई इतिहास नहीं मिला।',
    close: 'बंद करें', print: 'प्रिंट', deliveryStatus: 'डिलीवरी स्थिति', statusLabel: 'काम या डिलीवरी स्थिति', locked: 'रद्द/हटाए गए बिल बंद हैं',
    processReturn: 'वापसी करें', processExchange: 'बदलाव करें', returnMode: 'वापसी मोड', exchangeMode: 'बदलाव मोड',
    soldAt: 'बिक्री दर', available: 'उपलब्ध', qtyFor: '{{name}} की वापसी मात्रा', condition: 'स्टॉक स्थिति', refundMethod: 'धनवापसी तरीका',
    resellable: 'फिर बिकने योग्य', damaged: 'खराब', totalRefund: 'कुल धनवापसी', confirmReturn: 'वापसी की पुष्टि करें', processing: 'प्रक्रिया जारी...',
    noneAvailable: 'वापसी के लिए कोई सामान नहीं', allProcessed: 'सभी सामान या तो निपट चुके हैं या नीति से रुके हैं।',
    taxable: 'कर योग्य मूल्य', tax: 'कर', discount: 'छूट', shipping: 'शिपिंग', grandTotal: 'कुल योग', searchOnline: 'ऑनलाइन डेटाबेस खोजें', searchingCloud: 'क्लाउड में खोज...',
  },
};

const kn = {
  docs: {
    search: 'ಕೊಟೇಶನ್ # ಅಥವಾ ಗ್ರಾಹಕರನ್ನು ಹುಡುಕಿ...', date: 'ದಿನಾಂಕ', quoteNo: 'ಕೊಟೇಶನ್ #', customer: 'ಗ್ರಾಹಕ', item: 'ವಸ್ತು', servedBy: 'ಸೇವೆ ನೀಡಿದವರು', amount: 'ಮೊತ್ತ',
    time: 'ಸಮಯ', validUntil: 'ಮಾನ್ಯತೆ', status: 'ಸ್ಥಿತಿ', actions: 'ಕ್ರಿಯೆಗಳು', viewQuote: 'ಕೊಟೇಶನ್ ನೋಡಿ', editQuote: 'ಕೊಟೇಶನ್ ಬದಲಿಸಿ',
    convert: 'ಇನ್‌ವಾಯ್ಸ್‌ಗೆ ಬದಲಿಸಿ', delete: 'ಅಳಿಸಿ', noQuotes: 'ಯಾವುದೇ ಕೊಟೇಶನ್ ಸಿಗಲಿಲ್ಲ.', selected: '{{count}} ಆಯ್ಕೆ', deletePermanently: 'ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಿ',
    cancel: 'ರದ್ದು', selectRow: 'ಸಾಲು ಆಯ್ಕೆ', selectAll: 'ಎಲ್ಲಾ ಸಾಲುಗಳ ಆಯ್ಕೆ', showing: '{{total}} ರಲ್ಲಿ {{shown}} ತೋರಿಸಲಾಗಿದೆ',
    estimates: 'ಅಂದಾಜುಗಳು', estimatesHint: 'ವಿತರಣಾ ಸಮಯದೊಂದಿಗೆ ಮಾರಾಟ ಮತ್ತು ಸೇವಾ ಅಂದಾಜುಗಳು', estSearch: '# / ಗ್ರಾಹಕ / ಫೋನ್ ಹುಡುಕಿ',
    today: 'ಇಂದು', week: 'ಈ ವಾರ', month: 'ಈ ತಿಂಗಳು', pickDate: 'ದಿನಾಂಕ ಆರಿಸಿ', open: 'ತೆರೆದ ({{count}})', converted: 'ಬದಲಾದ ({{count}})', all: 'ಎಲ್ಲಾ ({{count}})',
    overdue: '{{count}} ತಡವಾಗಿದೆ (ಸಿದ್ಧ ಸಮಯ ಮೀರಿದೆ)', estNo: 'ಅಂದಾಜು #', type: 'ಪ್ರಕಾರ', readyBy: 'ಸಿದ್ಧ ಸಮಯ', createdBy: 'ರಚಿಸಿದವರು', total: 'ಒಟ್ಟು', balance: 'ಬಾಕಿ',
    payment: 'ಪಾವತಿ', viewPrint: 'ನೋಡಿ / ಮುದ್ರಿಸಿ', edit: 'ಬದಲಿಸಿ', deliver: 'ವಿತರಿಸಿ / ಇನ್‌ವಾಯ್ಸ್ ಮಾಡಿ', newEstimate: 'ಹೊಸ ಅಂದಾಜು',
    noEstimates: 'ಇನ್ನೂ ಅಂದಾಜುಗಳಿಲ್ಲ. ಮೊದಲದನ್ನು ರಚಿಸಲು ಹೊಸ ಅಂದಾಜು ಒತ್ತಿ.', loadMore: 'ಇನ್ನಷ್ಟು ({{shown}} / {{total}})',
    deliverTitle: 'ವಿತರಿಸಿ ಮತ್ತು ಬದಲಿಸಿ', estimate: 'ಅಂದಾಜು', advance: 'ಪಡೆದ ಮುಂಗಡ', settle: 'ಬಾಕಿ {{amount}} — ಹೇಗೆ ಪಾವತಿ?',
    keepCredit: 'ಸಾಲವಾಗಿ ಇಡಿ (ಖಾತೆಯಲ್ಲಿ)', fullyPaid: 'ಪೂರ್ಣ ಪಾವತಿ — ಏನೂ ಪಡೆಯಬೇಕಿಲ್ಲ.', confirmDeliver: 'ದೃಢೀಕರಿಸಿ — ವಿತರಿಸಿ ಮತ್ತು ಇನ್‌ವಾಯ್ಸ್ ಮಾಡಿ',
    converting: 'ಬದಲಾಯಿಸಲಾಗುತ್ತಿದೆ…', deliverNote: 'ಸ್ಟಾಕ್ ಈಗ ಕಡಿತವಾಗುತ್ತದೆ. ಇನ್‌ವಾಯ್ಸ್ ದಿನಾಂಕ ಇಂದು. ಮುಂಗಡ ಅದರ ಮೂಲ ದಿನಾಂಕದಲ್ಲೇ ಇರುತ್ತದೆ.',
    deleteEstimate: 'ಅಂದಾಜು ಅಳಿಸಿ', reason: 'ಅಳಿಸಲು ಕಾರಣ *', reasonHint: 'ಈ ಅಂದಾಜನ್ನು ಏಕೆ ಅಳಿಸಲಾಗುತ್ತಿದೆ? (ಆಡಿಟ್ ಲಾಗ್‌ನಲ್ಲಿ ದಾಖಲು)',
    readyByDate: 'ಸಿದ್ಧ ದಿನಾಂಕ', readyByTime: 'ಸಿದ್ಧ ಸಮಯ', showReadyBy: 'ಸಿದ್ಧ ಸಮಯ ಮುದ್ರಿಸಿ', validUntilLabel: 'ಮಾನ್ಯತೆ',
    history: 'ಇನ್‌ವಾಯ್ಸ್‌ಗಳು', day: 'ದಿನ', view: 'ನೋಡಿ', returnItems: 'ಹಿಂತಿರುಗಿಸಿ', customerBills: 'ಇನ್‌ವಾಯ್ಸ್ ಇತಿಹಾಸ', noHistory: 'ಯಾವುದೇ ಇತಿಹಾಸ ಸಿಗಲಿಲ್ಲ.',
    close: 'ಮುಚ್ಚಿ', print: 'ಮುದ್ರಿಸಿ', deliveryStatus: 'ವಿತರಣಾ ಸ್ಥಿತಿ', statusLabel: 'ಕೆಲಸ ಅಥವಾ ವಿತರಣಾ ಸ್ಥಿತಿ', locked: 'ರದ್ದಾದ/ಅಳಿಸಿದ ಬಿಲ್‌ಗಳು ಲಾಕ್ ಆಗಿವೆ',
    processReturn: 'ಹಿಂತಿರುಗಿಸುವಿಕೆ', processExchange: 'ವಿನಿಮಯ', returnMode: 'ಹಿಂತಿರುಗಿಸುವ ಮೋಡ್', exchangeMode: 'ವಿನಿಮಯ ಮೋಡ್',
    soldAt: 'ಮಾರಾಟ ಬೆಲೆ', available: 'ಲಭ್ಯ', qtyFor: '{{name}} ಹಿಂತಿರುಗಿಸುವ ಪ್ರಮಾಣ', condition: 'ಸ್ಟಾಕ್ ಸ್ಥಿತಿ', refundMethod: 'ಮರುಪಾವತಿ ವಿಧಾನ',
    resellable: 'ಮರುಮಾರಾಟಕ್ಕೆ ಯೋಗ್ಯ', damaged: 'ಹಾನಿಯಾದ', totalRefund: 'ಒಟ್ಟು ಮರುಪಾವತಿ', confirmReturn: 'ಹಿಂತಿರುಗಿಸುವಿಕೆ ದೃಢೀಕರಿಸಿ', processing: 'ಪ್ರಕ್ರಿಯೆಯಲ್ಲಿದೆ...',
    noneAvailable: 'ಹಿಂತಿರುಗಿಸಲು ಯಾವುದೇ ವಸ್ತುಗಳಿಲ್ಲ', allProcessed: 'ಎಲ್ಲಾ ವಸ್ತುಗಳು ಈಗಾಗಲೇ ನಿರ್ವಹಿಸಲಾಗಿದೆ ಅಥವಾ ನೀತಿಯಿಂದ ತಡೆಯಲಾಗಿದೆ.',
    taxable: 'ತೆರಿಗೆ ಮೌಲ್ಯ', tax: 'ತೆರಿಗೆ', discount: 'ರಿಯಾಯಿತಿ', shipping: 'ಸಾಗಣೆ', grandTotal: 'ಒಟ್ಟು ಮೊತ್ತ', searchOnline: 'ಆನ್‌ಲೈನ್ ಡೇಟಾಬೇಸ್ ಹುಡುಕಿ', searchingCloud: 'ಕ್ಲೌಡ್‌ನಲ್ಲಿ ಹುಡುಕಲಾಗುತ್ತಿದೆ...',
  },
};

addTranslations({ en, hi, kn });
