// Texts of deleting a supplier from Supplier Pay in Standard mode, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  payoutDelete: {
    action: 'Delete', aria: 'Delete {{name}}', sales: 'Sales', service: 'Service', salesLower: 'sales', serviceLower: 'service',
    title: 'Delete {{side}} records and revert payouts for this vendor?',
    text: "This removes this vendor's {{side}} stock, clears it from {{side}} bills, and reverts every paid payout (all dates) back to Unpaid. Purchase bills are kept as Unpaid history.",
    revertedNote: ' · {{n}} payout(s) reverted ({{amount}})',
    otherSideKept: '{{side}} records deleted{{note}} (other side kept)',
    billsKeep: '{{side}} records deleted{{note}}. Supplier kept because purchase bills still use this name.',
    deleted: 'Vendor and associated records deleted{{note}}', failed: 'Could not delete the vendor',
  },
};
const hi = {
  payoutDelete: {
    action: 'हटाएँ', aria: '{{name}} हटाएँ', sales: 'बिक्री', service: 'सर्विस', salesLower: 'बिक्री', serviceLower: 'सर्विस',
    title: 'इस सप्लायर के {{side}} रिकॉर्ड हटाएँ और भुगतान वापस करें?',
    text: 'इससे इस सप्लायर का {{side}} स्टॉक हटेगा, {{side}} बिलों से इसका नाम हटेगा, और हर भुगतान (सभी तारीखें) वापस बकाया हो जाएगा। खरीद बिल बकाया इतिहास के रूप में बने रहेंगे।',
    revertedNote: ' · {{n}} भुगतान वापस ({{amount}})',
    otherSideKept: '{{side}} रिकॉर्ड हटाए गए{{note}} (दूसरा हिस्सा बना रहा)',
    billsKeep: '{{side}} रिकॉर्ड हटाए गए{{note}}। सप्लायर बना रहा क्योंकि खरीद बिल अभी भी यह नाम इस्तेमाल करते हैं।',
    deleted: 'सप्लायर और उससे जुड़े रिकॉर्ड हटाए गए{{note}}', failed: 'सप्लायर नहीं हटा सके',
  },
};
const kn = {
  payoutDelete: {
    action: 'ಅಳಿಸಿ', aria: '{{name}} ಅಳಿಸಿ', sales: 'ಮಾರಾಟ', service: 'ಸರ್ವಿಸ್', salesLower: 'ಮಾರಾಟ', serviceLower: 'ಸರ್ವಿಸ್',
    title: 'ಈ ಪೂರೈಕೆದಾರರ {{side}} ದಾಖಲೆಗಳನ್ನು ಅಳಿಸಿ ಪಾವತಿಗಳನ್ನು ಹಿಂತಿರುಗಿಸಬೇಕೆ?',
    text: 'ಇದು ಈ ಪೂರೈಕೆದಾರರ {{side}} ಸ್ಟಾಕ್ ಅನ್ನು ತೆಗೆದುಹಾಕುತ್ತದೆ, {{side}} ಬಿಲ್‌ಗಳಿಂದ ಹೆಸರನ್ನು ತೆಗೆಯುತ್ತದೆ ಮತ್ತು ಪ್ರತಿಯೊಂದು ಪಾವತಿಯನ್ನು (ಎಲ್ಲಾ ದಿನಾಂಕಗಳು) ಬಾಕಿಗೆ ಹಿಂತಿರುಗಿಸುತ್ತದೆ. ಖರೀದಿ ಬಿಲ್‌ಗಳು ಬಾಕಿ ಇತಿಹಾಸವಾಗಿ ಉಳಿಯುತ್ತವೆ.',
    revertedNote: ' · {{n}} ಪಾವತಿ(ಗಳು) ಹಿಂತಿರುಗಿಸಲಾಗಿದೆ ({{amount}})',
    otherSideKept: '{{side}} ದಾಖಲೆಗಳನ್ನು ಅಳಿಸಲಾಗಿದೆ{{note}} (ಇನ್ನೊಂದು ಭಾಗ ಉಳಿದಿದೆ)',
    billsKeep: '{{side}} ದಾಖಲೆಗಳನ್ನು ಅಳಿಸಲಾಗಿದೆ{{note}}. ಖರೀದಿ ಬಿಲ್‌ಗಳು ಈ ಹೆಸರನ್ನು ಬಳಸುತ್ತಿರುವುದರಿಂದ ಪೂರೈಕೆದಾರರನ್ನು ಉಳಿಸಲಾಗಿದೆ.',
    deleted: 'ಪೂರೈಕೆದಾರರು ಮತ್ತು ಸಂಬಂಧಿತ ದಾಖಲೆಗಳನ್ನು ಅಳಿಸಲಾಗಿದೆ{{note}}', failed: 'ಪೂರೈಕೆದಾರರನ್ನು ಅಳಿಸಲಾಗಲಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
