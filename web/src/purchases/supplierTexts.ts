// Labels of the supplier screen and a supplier's profile (shop and bank details), in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  suppliersView: {
    add: '+ Add Supplier', inventory: 'Inventory Vendors', service: 'Service Vendors', search: 'Search suppliers...',
    noInventory: 'No inventory vendors found.', noService: 'No service vendors found.', items: '{{n}} items', clear: 'Clear',
    billedPaid: 'Billed {{billed}} · Paid {{paid}}', balanceDue: 'Balance due:', payBalance: 'Pay Balance', from: 'Statement from', to: 'Statement to',
    statementPdf: 'Statement PDF', delete: 'Delete', col: { date: 'Date', bill: 'Bill', total: 'Total', due: 'Due', status: 'Status' }, billRow: 'Bill {{no}}',
    status: { Paid: 'Paid', Partial: 'Partial', Unpaid: 'Unpaid' }, pay: '💰 Pay', noRecords: 'No purchase records yet.',
    deleteTitle: 'Delete Supplier?', deleteText: 'This will remove the supplier, revert every paid payout back to Unpaid, and clear it from bills.', deleted: 'Supplier Deleted',
    statementSaved: 'Statement PDF saved', statementFailed: 'Could not create the PDF',
    addTitle: 'Add Supplier', name: 'Supplier Name', shopName: 'Shop Name', phone: 'Phone', gstin: 'GSTIN', pan: 'PAN', address: 'Address', upiId: 'UPI ID',
    cancel: 'Cancel', save: 'Save Supplier', nameRequired: 'Supplier name is required', badPan: 'Enter a valid PAN (e.g. ABCDE1234F)',
    duplicate: 'A supplier with this name already exists', added: 'Supplier {{name}} added',
  },
  supplierProfile: {
    shopDetails: 'Shop Details', banking: 'Banking & Payment QR', shopName: 'Shop Name', address: 'Address', gstin: 'GSTIN', phone: 'Phone', whatsapp: 'WhatsApp',
    pan: 'PAN', bankName: 'Bank Name', accountNumber: 'Account No', ifsc: 'IFSC', upiId: 'UPI ID', updated: 'Supplier Details Updated',
    noPermission: "You don't have permission to edit suppliers", panMissing: 'PAN Number Missing/Invalid:', panRate: 'A higher TDS rate of', panTail: '(Sec 206AA) will automatically apply on purchases and payouts.',
  },
};
const hi = {
  suppliersView: {
    add: '+ सप्लायर जोड़ें', inventory: 'माल के सप्लायर', service: 'सर्विस के सप्लायर', search: 'सप्लायर खोजें...',
    noInventory: 'माल का कोई सप्लायर नहीं मिला।', noService: 'सर्विस का कोई सप्लायर नहीं मिला।', items: '{{n}} सामान', clear: 'चुकता',
    billedPaid: 'बिल {{billed}} · चुकाया {{paid}}', balanceDue: 'बाकी राशि:', payBalance: 'बाकी चुकाएँ', from: 'विवरण कब से', to: 'विवरण कब तक',
    statementPdf: 'विवरण PDF', delete: 'हटाएँ', col: { date: 'तारीख', bill: 'बिल', total: 'कुल', due: 'बाकी', status: 'स्थिति' }, billRow: 'बिल {{no}}',
    status: { Paid: 'चुकाया', Partial: 'आंशिक', Unpaid: 'बकाया' }, pay: '💰 चुकाएँ', noRecords: 'अभी कोई खरीद दर्ज नहीं।',
    deleteTitle: 'सप्लायर हटाएँ?', deleteText: 'इससे सप्लायर हट जाएगा, हर चुकाया भुगतान फिर से बकाया हो जाएगा और बिलों से उसका नाम हट जाएगा।', deleted: 'सप्लायर हटाया गया',
    statementSaved: 'विवरण PDF सहेजा गया', statementFailed: 'PDF नहीं बन सका',
    addTitle: 'सप्लायर जोड़ें', name: 'सप्लायर का नाम', shopName: 'दुकान का नाम', phone: 'फ़ोन', gstin: 'GSTIN', pan: 'PAN', address: 'पता', upiId: 'UPI आईडी',
    cancel: 'रद्द करें', save: 'सप्लायर सहेजें', nameRequired: 'सप्लायर का नाम ज़रूरी है', badPan: 'सही PAN लिखें (जैसे ABCDE1234F)',
    duplicate: 'इस नाम का सप्लायर पहले से है', added: 'सप्लायर {{name}} जोड़ा गया',
  },
  supplierProfile: {
    shopDetails: 'दुकान का विवरण', banking: 'बैंक और भुगतान QR', shopName: 'दुकान का नाम', address: 'पता', gstin: 'GSTIN', phone: 'फ़ोन', whatsapp: 'व्हाट्सऐप',
    pan: 'PAN', bankName: 'बैंक का नाम', accountNumber: 'खाता नंबर', ifsc: 'IFSC', upiId: 'UPI आईडी', updated: 'सप्लायर का विवरण अपडेट हुआ',
    noPermission: 'आपको सप्लायर बदलने की अनुमति नहीं है', panMissing: 'PAN नंबर नहीं है/गलत है:', panRate: 'ज़्यादा TDS दर', panTail: '(धारा 206AA) खरीद और भुगतान पर अपने आप लगेगी।',
  },
};
const kn = {
  suppliersView: {
    add: '+ ಪೂರೈಕೆದಾರರನ್ನು ಸೇರಿಸಿ', inventory: 'ಸರಕು ಪೂರೈಕೆದಾರರು', service: 'ಸೇವಾ ಪೂರೈಕೆದಾರರು', search: 'ಪೂರೈಕೆದಾರರನ್ನು ಹುಡುಕಿ...',
    noInventory: 'ಯಾವುದೇ ಸರಕು ಪೂರೈಕೆದಾರರು ಸಿಗಲಿಲ್ಲ.', noService: 'ಯಾವುದೇ ಸೇವಾ ಪೂರೈಕೆದಾರರು ಸಿಗಲಿಲ್ಲ.', items: '{{n}} ವಸ್ತುಗಳು', clear: 'ಚುಕ್ತಾ',
    billedPaid: 'ಬಿಲ್ {{billed}} · ಪಾವತಿ {{paid}}', balanceDue: 'ಬಾಕಿ ಮೊತ್ತ:', payBalance: 'ಬಾಕಿ ಪಾವತಿಸಿ', from: 'ವಿವರ ಯಾವಾಗಿನಿಂದ', to: 'ವಿವರ ಯಾವಾಗವರೆಗೆ',
    statementPdf: 'ವಿವರ PDF', delete: 'ಅಳಿಸಿ', col: { date: 'ದಿನಾಂಕ', bill: 'ಬಿಲ್', total: 'ಒಟ್ಟು', due: 'ಬಾಕಿ', status: 'ಸ್ಥಿತಿ' }, billRow: 'ಬಿಲ್ {{no}}',
    status: { Paid: 'ಪಾವತಿಸಲಾಗಿದೆ', Partial: 'ಭಾಗಶಃ', Unpaid: 'ಬಾಕಿ' }, pay: '💰 ಪಾವತಿಸಿ', noRecords: 'ಇನ್ನೂ ಯಾವುದೇ ಖರೀದಿ ದಾಖಲೆ ಇಲ್ಲ.',
    deleteTitle: 'ಪೂರೈಕೆದಾರರನ್ನು ಅಳಿಸುವುದೇ?', deleteText: 'ಇದು ಪೂರೈಕೆದಾರರನ್ನು ತೆಗೆದುಹಾಕುತ್ತದೆ, ಪಾವತಿಸಿದ ಪ್ರತಿಯೊಂದು ಪಾವತಿಯನ್ನು ಬಾಕಿಗೆ ಮರಳಿಸುತ್ತದೆ ಮತ್ತು ಬಿಲ್‌ಗಳಿಂದ ಅವರನ್ನು ತೆಗೆಯುತ್ತದೆ.', deleted: 'ಪೂರೈಕೆದಾರರನ್ನು ಅಳಿಸಲಾಗಿದೆ',
    statementSaved: 'ವಿವರ PDF ಉಳಿಸಲಾಗಿದೆ', statementFailed: 'PDF ರಚಿಸಲಾಗಲಿಲ್ಲ',
    addTitle: 'ಪೂರೈಕೆದಾರರನ್ನು ಸೇರಿಸಿ', name: 'ಪೂರೈಕೆದಾರರ ಹೆಸರು', shopName: 'ಅಂಗಡಿ ಹೆಸರು', phone: 'ಫೋನ್', gstin: 'GSTIN', pan: 'PAN', address: 'ವಿಳಾಸ', upiId: 'UPI ಐಡಿ',
    cancel: 'ರದ್ದುಮಾಡಿ', save: 'ಪೂರೈಕೆದಾರರನ್ನು ಉಳಿಸಿ', nameRequired: 'ಪೂರೈಕೆದಾರರ ಹೆಸರು ಬೇಕು', badPan: 'ಸರಿಯಾದ PAN ನಮೂದಿಸಿ (ಉದಾ. ABCDE1234F)',
    duplicate: 'ಈ ಹೆಸರಿನ ಪೂರೈಕೆದಾರರು ಈಗಾಗಲೇ ಇದ್ದಾರೆ', added: 'ಪೂರೈಕೆದಾರ {{name}} ಸೇರಿಸಲಾಗಿದೆ',
  },
  supplierProfile: {
    shopDetails: 'ಅಂಗಡಿ ವಿವರ', banking: 'ಬ್ಯಾಂಕ್ ಮತ್ತು ಪಾವತಿ QR', shopName: 'ಅಂಗಡಿ ಹೆಸರು', address: 'ವಿಳಾಸ', gstin: 'GSTIN', phone: 'ಫೋನ್', whatsapp: 'ವಾಟ್ಸಾಪ್',
    pan: 'PAN', bankName: 'ಬ್ಯಾಂಕ್ ಹೆಸರು', accountNumber: 'ಖಾತೆ ಸಂಖ್ಯೆ', ifsc: 'IFSC', upiId: 'UPI ಐಡಿ', updated: 'ಪೂರೈಕೆದಾರರ ವಿವರ ನವೀಕರಿಸಲಾಗಿದೆ',
    noPermission: 'ಪೂರೈಕೆದಾರರನ್ನು ಬದಲಿಸಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ', panMissing: 'PAN ಸಂಖ್ಯೆ ಇಲ್ಲ/ತಪ್ಪಾಗಿದೆ:', panRate: 'ಹೆಚ್ಚಿನ TDS ದರ', panTail: '(ಸೆಕ್ಷನ್ 206AA) ಖರೀದಿ ಮತ್ತು ಪಾವತಿಗಳಿಗೆ ತಾನಾಗಿ ಅನ್ವಯಿಸುತ್ತದೆ.',
  },
};

addTranslations({ en, hi, kn });
