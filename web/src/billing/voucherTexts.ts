// Labels and messages of the "Digital Vouchers" screen, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  vouchersView: {
    title: 'Digital Vouchers', subtitle: 'Create and manage discount codes for your customers',
    edit: 'Edit Voucher', create: 'Create New Voucher', code: 'Coupon Code', random: 'Generate Random', type: 'Discount Type', fixed: '₹ Fixed', percent: '% Percent',
    value: 'Value', limit: 'Usage Limit (Optional)', limitHint: 'e.g. 10 or 20 (empty for unlimited)', scope: 'Voucher Scope', allItems: 'All Items', salesOnly: 'Sales Only',
    serviceOnly: 'Service Only', target: 'Applicable Target', all: 'All', product: 'Product', category: 'Category', selectProduct: 'Select Product', rate: 'Rate: {{amount}}',
    selectCategory: 'Select Category', chooseCategory: '-- Choose Category --', general: 'General', expiry: 'Expiry Date', update: 'Update Coupon', createCoupon: 'Create Coupon',
    none: 'No active vouchers', noneHint: 'Create your first coupon code to get started', voucher: 'Voucher {{code}}', copy: 'Copy', off: '{{amount}} OFF',
    forProduct: 'For: {{name}}', forCategory: 'Cat: {{name}}', expiryUses: 'Expiry: {{date}} · Uses: {{uses}}', unlimited: ' (Unlimited)', share: 'WhatsApp Share', delete: 'Delete',
    badge: { ACTIVE: 'ACTIVE', EXPIRED: 'EXPIRED', 'LIMIT REACHED': 'LIMIT REACHED' },
    scopes: { sales: 'sales', service: 'service' },
    fillAll: 'Please fill all fields', pickProduct: 'Please select a valid product', pickCategory: 'Please select a category',
    taken: 'This coupon code already exists. Please use a different code.', updated: 'Voucher Updated Successfully', created: 'Voucher Created Successfully',
    saveFailed: 'Error creating voucher', deleteTitle: 'Delete Voucher?', deleteBody: 'This cannot be undone.', deleted: 'Voucher Deleted', copied: 'Code Copied!', ourStore: 'our store',
    shareTitle: 'Share Coupon Code: {{code}}', close: 'Close', shareHint: 'Select customers to send coupon via WhatsApp', template: 'Prefilled Message Template',
    searchCustomers: 'Search customers', selectAll: 'Select All ({{count}})', selected: 'Selected: {{count}}', sent: 'Sent', send: 'Send',
    badPhone: 'Invalid phone number for customer', tickHint: 'Checkmark customers above to start sharing this voucher.', progress: 'Progress: {{sent}} of {{total}} sent',
    sendTo: 'Send to {{name}} ({{left}} left)', next: 'Next', allSent: 'All Selected Sent!',
  },
};

addTranslations({
  en,
  hi: {
    vouchersView: {
      title: 'डिजिटल वाउचर', subtitle: 'अपने ग्राहकों के लिए छूट कोड बनाएँ और सँभालें',
      edit: 'वाउचर बदलें', create: 'नया वाउचर बनाएँ', code: 'कूपन कोड', random: 'अपने-आप बनाएँ', type: 'छूट का प्रकार', fixed: '₹ तय राशि', percent: '% प्रतिशत',
      value: 'मूल्य', limit: 'उपयोग सीमा (वैकल्पिक)', limitHint: 'जैसे 10 या 20 (असीमित के लिए खाली)', scope: 'वाउचर का दायरा', allItems: 'सभी आइटम', salesOnly: 'केवल बिक्री',
      serviceOnly: 'केवल सर्विस', target: 'किस पर लागू', all: 'सभी', product: 'प्रोडक्ट', category: 'श्रेणी', selectProduct: 'प्रोडक्ट चुनें', rate: 'दर: {{amount}}',
      selectCategory: 'श्रेणी चुनें', chooseCategory: '-- श्रेणी चुनें --', general: 'सामान्य', expiry: 'समाप्ति तिथि', update: 'कूपन अपडेट करें', createCoupon: 'कूपन बनाएँ',
      none: 'कोई सक्रिय वाउचर नहीं', noneHint: 'शुरू करने के लिए अपना पहला कूपन कोड बनाएँ', voucher: 'वाउचर {{code}}', copy: 'कॉपी', off: '{{amount}} छूट',
      forProduct: 'के लिए: {{name}}', forCategory: 'श्रेणी: {{name}}', expiryUses: 'समाप्ति: {{date}} · उपयोग: {{uses}}', unlimited: ' (असीमित)', share: 'WhatsApp पर भेजें', delete: 'हटाएँ',
      badge: { ACTIVE: 'सक्रिय', EXPIRED: 'समाप्त', 'LIMIT REACHED': 'सीमा पूरी' },
      scopes: { sales: 'बिक्री', service: 'सर्विस' },
      fillAll: 'कृपया सभी फ़ील्ड भरें', pickProduct: 'कृपया सही प्रोडक्ट चुनें', pickCategory: 'कृपया श्रेणी चुनें',
      taken: 'यह कूपन कोड पहले से है। कृपया दूसरा कोड लें।', updated: 'वाउचर अपडेट हुआ', created: 'वाउचर बन गया',
      saveFailed: 'वाउचर बनाने में त्रुटि', deleteTitle: 'वाउचर हटाएँ?', deleteBody: 'यह वापस नहीं होगा।', deleted: 'वाउचर हटाया गया', copied: 'कोड कॉपी हुआ!', ourStore: 'हमारी दुकान',
      shareTitle: 'कूपन कोड भेजें: {{code}}', close: 'बंद करें', shareHint: 'WhatsApp पर कूपन भेजने के लिए ग्राहक चुनें', template: 'पहले से भरा संदेश',
      searchCustomers: 'ग्राहक खोजें', selectAll: 'सभी चुनें ({{count}})', selected: 'चुने गए: {{count}}', sent: 'भेजा गया', send: 'भेजें',
      badPhone: 'ग्राहक का फ़ोन नंबर सही नहीं है', tickHint: 'यह वाउचर भेजना शुरू करने के लिए ऊपर ग्राहकों पर निशान लगाएँ।', progress: 'प्रगति: {{total}} में से {{sent}} भेजे गए',
      sendTo: '{{name}} को भेजें ({{left}} बाकी)', next: 'अगला', allSent: 'सभी चुने गए ग्राहकों को भेज दिया!',
    },
  },
  kn: {
    vouchersView: {
      title: 'ಡಿಜಿಟಲ್ ವೋಚರ್‌ಗಳು', subtitle: 'ನಿಮ್ಮ ಗ್ರಾಹಕರಿಗೆ ರಿಯಾಯಿತಿ ಕೋಡ್‌ಗಳನ್ನು ರಚಿಸಿ ಮತ್ತು ನಿರ್ವಹಿಸಿ',
      edit: 'ವೋಚರ್ ತಿದ್ದಿ', create: 'ಹೊಸ ವೋಚರ್ ರಚಿಸಿ', code: 'ಕೂಪನ್ ಕೋಡ್', random: 'ತಾನಾಗಿ ರಚಿಸಿ', type: 'ರಿಯಾಯಿತಿ ಪ್ರಕಾರ', fixed: '₹ ನಿಗದಿತ', percent: '% ಶೇಕಡಾ',
      value: 'ಮೌಲ್ಯ', limit: 'ಬಳಕೆ ಮಿತಿ (ಐಚ್ಛಿಕ)', limitHint: 'ಉದಾ. 10 ಅಥವಾ 20 (ಅಮಿತಕ್ಕೆ ಖಾಲಿ ಬಿಡಿ)', scope: 'ವೋಚರ್ ವ್ಯಾಪ್ತಿ', allItems: 'ಎಲ್ಲಾ ಐಟಂಗಳು', salesOnly: 'ಮಾರಾಟ ಮಾತ್ರ',
      serviceOnly: 'ಸೇವೆ ಮಾತ್ರ', target: 'ಯಾವುದಕ್ಕೆ ಅನ್ವಯ', all: 'ಎಲ್ಲಾ', product: 'ಉತ್ಪನ್ನ', category: 'ವರ್ಗ', selectProduct: 'ಉತ್ಪನ್ನ ಆಯ್ಕೆಮಾಡಿ', rate: 'ದರ: {{amount}}',
      selectCategory: 'ವರ್ಗ ಆಯ್ಕೆಮಾಡಿ', chooseCategory: '-- ವರ್ಗ ಆಯ್ಕೆಮಾಡಿ --', general: 'ಸಾಮಾನ್ಯ', expiry: 'ಅವಧಿ ಮುಗಿಯುವ ದಿನಾಂಕ', update: 'ಕೂಪನ್ ನವೀಕರಿಸಿ', createCoupon: 'ಕೂಪನ್ ರಚಿಸಿ',
      none: 'ಸಕ್ರಿಯ ವೋಚರ್‌ಗಳಿಲ್ಲ', noneHint: 'ಆರಂಭಿಸಲು ನಿಮ್ಮ ಮೊದಲ ಕೂಪನ್ ಕೋಡ್ ರಚಿಸಿ', voucher: 'ವೋಚರ್ {{code}}', copy: 'ನಕಲಿಸಿ', off: '{{amount}} ರಿಯಾಯಿತಿ',
      forProduct: 'ಇದಕ್ಕೆ: {{name}}', forCategory: 'ವರ್ಗ: {{name}}', expiryUses: 'ಅವಧಿ: {{date}} · ಬಳಕೆ: {{uses}}', unlimited: ' (ಅಮಿತ)', share: 'WhatsApp ನಲ್ಲಿ ಹಂಚಿ', delete: 'ಅಳಿಸಿ',
      badge: { ACTIVE: 'ಸಕ್ರಿಯ', EXPIRED: 'ಅವಧಿ ಮುಗಿದಿದೆ', 'LIMIT REACHED': 'ಮಿತಿ ತಲುಪಿದೆ' },
      scopes: { sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ' },
      fillAll: 'ದಯವಿಟ್ಟು ಎಲ್ಲಾ ಕ್ಷೇತ್ರಗಳನ್ನು ತುಂಬಿ', pickProduct: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ಉತ್ಪನ್ನ ಆಯ್ಕೆಮಾಡಿ', pickCategory: 'ದಯವಿಟ್ಟು ವರ್ಗ ಆಯ್ಕೆಮಾಡಿ',
      taken: 'ಈ ಕೂಪನ್ ಕೋಡ್ ಈಗಾಗಲೇ ಇದೆ. ದಯವಿಟ್ಟು ಬೇರೆ ಕೋಡ್ ಬಳಸಿ.', updated: 'ವೋಚರ್ ನವೀಕರಿಸಲಾಗಿದೆ', created: 'ವೋಚರ್ ರಚಿಸಲಾಗಿದೆ',
      saveFailed: 'ವೋಚರ್ ರಚಿಸುವಲ್ಲಿ ದೋಷ', deleteTitle: 'ವೋಚರ್ ಅಳಿಸಬೇಕೆ?', deleteBody: 'ಇದನ್ನು ಹಿಂಪಡೆಯಲಾಗದು.', deleted: 'ವೋಚರ್ ಅಳಿಸಲಾಗಿದೆ', copied: 'ಕೋಡ್ ನಕಲಿಸಲಾಗಿದೆ!', ourStore: 'ನಮ್ಮ ಅಂಗಡಿ',
      shareTitle: 'ಕೂಪನ್ ಕೋಡ್ ಹಂಚಿ: {{code}}', close: 'ಮುಚ್ಚಿ', shareHint: 'WhatsApp ಮೂಲಕ ಕೂಪನ್ ಕಳುಹಿಸಲು ಗ್ರಾಹಕರನ್ನು ಆಯ್ಕೆಮಾಡಿ', template: 'ಮೊದಲೇ ತುಂಬಿದ ಸಂದೇಶ',
      searchCustomers: 'ಗ್ರಾಹಕರನ್ನು ಹುಡುಕಿ', selectAll: 'ಎಲ್ಲವನ್ನೂ ಆಯ್ಕೆಮಾಡಿ ({{count}})', selected: 'ಆಯ್ಕೆ: {{count}}', sent: 'ಕಳುಹಿಸಲಾಗಿದೆ', send: 'ಕಳುಹಿಸಿ',
      badPhone: 'ಗ್ರಾಹಕರ ಫೋನ್ ಸಂಖ್ಯೆ ಸರಿಯಿಲ್ಲ', tickHint: 'ಈ ವೋಚರ್ ಹಂಚಲು ಮೇಲಿನ ಗ್ರಾಹಕರನ್ನು ಗುರುತಿಸಿ.', progress: 'ಪ್ರಗತಿ: {{total}} ರಲ್ಲಿ {{sent}} ಕಳುಹಿಸಲಾಗಿದೆ',
      sendTo: '{{name}} ಅವರಿಗೆ ಕಳುಹಿಸಿ ({{left}} ಬಾಕಿ)', next: 'ಮುಂದಿನವರು', allSent: 'ಆಯ್ಕೆಮಾಡಿದ ಎಲ್ಲರಿಗೂ ಕಳುಹಿಸಲಾಗಿದೆ!',
    },
  },
});
