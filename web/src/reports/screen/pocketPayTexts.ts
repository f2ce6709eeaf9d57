// Texts of the pocket's supplier / staff payment form, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  pocketPay: {
    open: 'Pay supplier / staff from personal pocket', close: 'Close supplier / staff payment', date: 'Date', amount: 'Amount (₹)', description: 'Description',
    descriptionHint: 'What was this for?', category: 'Category', categories: { supplier: 'Supplier Payouts', staff: 'Staff Payouts' }, mode: 'Mode',
    staff: 'Select Staff', chooseStaff: '-- Choose Staff --', supplier: 'Select Supplier', chooseSupplier: '-- Choose Supplier --', type: 'Type',
    types: { Sales: 'Sales (Inventory)', Service: 'Service / Repair' }, notes: 'Notes (optional)', add: 'Add payment', saving: 'Saving…',
    badAmount: 'Enter a valid amount', noDescription: 'Enter a description or select a person', added: 'Personal payment added', failed: 'Failed to add expense',
    bills: 'Purchase invoices', loading: 'Loading invoices...', noBills: 'No purchase invoices found for this supplier',
    typeHint: 'Make sure the supplier type ({{type}}) matches the vendor type in supplier settings.', remaining: 'Due {{amount}}', paidBadge: 'Paid',
    payBill: 'Pay {{amount}} from pocket', billPaid: 'Invoice {{no}} paid from personal pocket', billFailed: 'Failed to process payment',
  },
};
type Texts = typeof en;

const hi: Texts = {
  pocketPay: {
    open: 'निजी जेब से सप्लायर / स्टाफ़ को भुगतान', close: 'सप्लायर / स्टाफ़ भुगतान बंद करें', date: 'तारीख', amount: 'राशि (₹)', description: 'विवरण',
    descriptionHint: 'यह किसलिए था?', category: 'श्रेणी', categories: { supplier: 'सप्लायर भुगतान', staff: 'स्टाफ़ भुगतान' }, mode: 'तरीका',
    staff: 'स्टाफ़ चुनें', chooseStaff: '-- स्टाफ़ चुनें --', supplier: 'सप्लायर चुनें', chooseSupplier: '-- सप्लायर चुनें --', type: 'प्रकार',
    types: { Sales: 'बिक्री (स्टॉक)', Service: 'सर्विस / मरम्मत' }, notes: 'नोट (वैकल्पिक)', add: 'भुगतान जोड़ें', saving: 'सहेज रहे हैं…',
    badAmount: 'सही राशि डालें', noDescription: 'विवरण डालें या कोई व्यक्ति चुनें', added: 'निजी भुगतान जुड़ गया', failed: 'खर्च नहीं जुड़ सका',
    bills: 'खरीद बिल', loading: 'बिल लोड हो रहे हैं...', noBills: 'इस सप्लायर के कोई खरीद बिल नहीं मिले',
    typeHint: 'देखें कि सप्लायर का प्रकार ({{type}}) सप्लायर सेटिंग के प्रकार से मेल खाता है।', remaining: 'बाकी {{amount}}', paidBadge: 'चुकाया',
    payBill: 'जेब से {{amount}} दें', billPaid: 'बिल {{no}} निजी जेब से चुकाया', billFailed: 'भुगतान नहीं हो सका',
  },
};

const kn: Texts = {
  pocketPay: {
    open: 'ವೈಯಕ್ತಿಕ ಜೇಬಿನಿಂದ ಪೂರೈಕೆದಾರ / ಸಿಬ್ಬಂದಿಗೆ ಪಾವತಿ', close: 'ಪೂರೈಕೆದಾರ / ಸಿಬ್ಬಂದಿ ಪಾವತಿ ಮುಚ್ಚಿ', date: 'ದಿನಾಂಕ', amount: 'ಮೊತ್ತ (₹)', description: 'ವಿವರ',
    descriptionHint: 'ಇದು ಯಾವುದಕ್ಕೆ?', category: 'ವರ್ಗ', categories: { supplier: 'ಪೂರೈಕೆದಾರ ಪಾವತಿ', staff: 'ಸಿಬ್ಬಂದಿ ಪಾವತಿ' }, mode: 'ವಿಧಾನ',
    staff: 'ಸಿಬ್ಬಂದಿ ಆರಿಸಿ', chooseStaff: '-- ಸಿಬ್ಬಂದಿ ಆರಿಸಿ --', supplier: 'ಪೂರೈಕೆದಾರ ಆರಿಸಿ', chooseSupplier: '-- ಪೂರೈಕೆದಾರ ಆರಿಸಿ --', type: 'ಪ್ರಕಾರ',
    types: { Sales: 'ಮಾರಾಟ (ಸ್ಟಾಕ್)', Service: 'ಸರ್ವಿಸ್ / ರಿಪೇರಿ' }, notes: 'ಟಿಪ್ಪಣಿ (ಐಚ್ಛಿಕ)', add: 'ಪಾವತಿ ಸೇರಿಸಿ', saving: 'ಉಳಿಸಲಾಗುತ್ತಿದೆ…',
    badAmount: 'ಸರಿಯಾದ ಮೊತ್ತ ನಮೂದಿಸಿ', noDescription: 'ವಿವರ ನಮೂದಿಸಿ ಅಥವಾ ವ್ಯಕ್ತಿಯನ್ನು ಆರಿಸಿ', added: 'ವೈಯಕ್ತಿಕ ಪಾವತಿ ಸೇರಿಸಲಾಗಿದೆ', failed: 'ಖರ್ಚು ಸೇರಿಸಲಾಗಲಿಲ್ಲ',
    bills: 'ಖರೀದಿ ಬಿಲ್‌ಗಳು', loading: 'ಬಿಲ್‌ಗಳು ಲೋಡ್ ಆಗುತ್ತಿವೆ...', noBills: 'ಈ ಪೂರೈಕೆದಾರರ ಖರೀದಿ ಬಿಲ್‌ಗಳು ಸಿಗಲಿಲ್ಲ',
    typeHint: 'ಪೂರೈಕೆದಾರರ ಪ್ರಕಾರ ({{type}}) ಪೂರೈಕೆದಾರ ಸೆಟ್ಟಿಂಗ್‌ನ ಪ್ರಕಾರಕ್ಕೆ ಹೊಂದುತ್ತದೆಯೇ ನೋಡಿ.', remaining: 'ಬಾಕಿ {{amount}}', paidBadge: 'ಪಾವತಿಸಲಾಗಿದೆ',
    payBill: 'ಜೇಬಿನಿಂದ {{amount}} ಪಾವತಿಸಿ', billPaid: 'ಬಿಲ್ {{no}} ವೈಯಕ್ತಿಕ ಜೇಬಿನಿಂದ ಪಾವತಿಸಲಾಗಿದೆ', billFailed: 'ಪಾವತಿ ಆಗಲಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
