// Texts of "Record Purchase" on a supplier's ledger, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  recordPurchase: {
    open: 'Record Purchase', date: 'Date', invoiceNo: 'Supplier Invoice No.', amount: 'Total Bill Amount', paid: 'Amount Paid', addStock: 'Add Stock Items',
    staged: "Stock Staged! Now Click 'Save Record' to Finish.", stagedCount: '{{n}} stock item(s) staged', save: 'Save Record', cancel: 'Cancel',
    saved: 'Purchase & Stock Recorded Successfully', failed: 'Could not record the purchase',
  },
};
const hi = {
  recordPurchase: {
    open: 'खरीद दर्ज करें', date: 'तारीख', invoiceNo: 'सप्लायर बिल नंबर', amount: 'कुल बिल राशि', paid: 'चुकाई गई राशि', addStock: 'स्टॉक वस्तुएँ जोड़ें',
    staged: "स्टॉक तैयार! अब पूरा करने के लिए 'रिकॉर्ड सहेजें' दबाएँ।", stagedCount: '{{n}} स्टॉक वस्तुएँ तैयार', save: 'रिकॉर्ड सहेजें', cancel: 'रद्द करें',
    saved: 'खरीद और स्टॉक सफलतापूर्वक दर्ज हुए', failed: 'खरीद दर्ज नहीं हो सकी',
  },
};
const kn = {
  recordPurchase: {
    open: 'ಖರೀದಿ ದಾಖಲಿಸಿ', date: 'ದಿನಾಂಕ', invoiceNo: 'ಪೂರೈಕೆದಾರರ ಬಿಲ್ ಸಂಖ್ಯೆ', amount: 'ಒಟ್ಟು ಬಿಲ್ ಮೊತ್ತ', paid: 'ಪಾವತಿಸಿದ ಮೊತ್ತ', addStock: 'ಸ್ಟಾಕ್ ವಸ್ತುಗಳನ್ನು ಸೇರಿಸಿ',
    staged: "ಸ್ಟಾಕ್ ಸಿದ್ಧವಾಗಿದೆ! ಈಗ ಮುಗಿಸಲು 'ದಾಖಲೆ ಉಳಿಸಿ' ಒತ್ತಿರಿ.", stagedCount: '{{n}} ಸ್ಟಾಕ್ ವಸ್ತು(ಗಳು) ಸಿದ್ಧ', save: 'ದಾಖಲೆ ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ',
    saved: 'ಖರೀದಿ ಮತ್ತು ಸ್ಟಾಕ್ ಯಶಸ್ವಿಯಾಗಿ ದಾಖಲಾಗಿದೆ', failed: 'ಖರೀದಿಯನ್ನು ದಾಖಲಿಸಲಾಗಲಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
