// The words printed on a quotation PDF, in the three languages.
import { addTranslations } from '../core/i18n';

addTranslations({
  en: {
    quotePdf: {
      title: 'QUOTATION', number: 'No: {{number}}', date: 'Date: {{date}}', validUntil: 'Valid until: {{date}}', phone: 'Phone: {{phone}}',
      shop: 'Shop', for: 'Quotation for', customer: 'Customer', item: 'Item', hsn: 'HSN', qty: 'Qty', rate: 'Rate', gst: 'GST %', amount: 'Amount',
      taxable: 'Taxable value', tax: 'GST', discount: 'Discount', shipping: 'Shipping', other: 'Other charges', grandTotal: 'Grand Total',
      footer: 'This is a quotation, not a tax invoice. Prices are valid until the date above.',
      failed: 'Failed to generate PDF. Please try again.',
    },
  },
  hi: {
    quotePdf: {
      title: 'कोटेशन', number: 'नं.: {{number}}', date: 'तारीख: {{date}}', validUntil: 'मान्य तक: {{date}}', phone: 'फ़ोन: {{phone}}',
      shop: 'दुकान', for: 'कोटेशन किसके लिए', customer: 'ग्राहक', item: 'सामान', hsn: 'HSN', qty: 'मात्रा', rate: 'दर', gst: 'GST %', amount: 'राशि',
      taxable: 'कर योग्य मूल्य', tax: 'GST', discount: 'छूट', shipping: 'शिपिंग', other: 'अन्य शुल्क', grandTotal: 'कुल योग',
      footer: 'यह कोटेशन है, टैक्स इनवॉइस नहीं। दाम ऊपर दी गई तारीख तक मान्य हैं।',
      failed: 'PDF नहीं बन सका। कृपया फिर से कोशिश करें।',
    },
  },
  kn: {
    quotePdf: {
      title: 'ಕೊಟೇಶನ್', number: 'ಸಂ.: {{number}}', date: 'ದಿನಾಂಕ: {{date}}', validUntil: 'ಮಾನ್ಯತೆ: {{date}} ವರೆಗೆ', phone: 'ಫೋನ್: {{phone}}',
      shop: 'ಅಂಗಡಿ', for: 'ಕೊಟೇಶನ್ ಯಾರಿಗೆ', customer: 'ಗ್ರಾಹಕ', item: 'ವಸ್ತು', hsn: 'HSN', qty: 'ಪ್ರಮಾಣ', rate: 'ದರ', gst: 'GST %', amount: 'ಮೊತ್ತ',
      taxable: 'ತೆರಿಗೆ ಯೋಗ್ಯ ಮೌಲ್ಯ', tax: 'GST', discount: 'ರಿಯಾಯಿತಿ', shipping: 'ಶಿಪ್ಪಿಂಗ್', other: 'ಇತರ ಶುಲ್ಕಗಳು', grandTotal: 'ಒಟ್ಟು ಮೊತ್ತ',
      footer: 'ಇದು ಕೊಟೇಶನ್, ತೆರಿಗೆ ಇನ್‌ವಾಯ್ಸ್ ಅಲ್ಲ. ಬೆಲೆಗಳು ಮೇಲಿನ ದಿನಾಂಕದವರೆಗೆ ಮಾನ್ಯ.',
      failed: 'PDF ಮಾಡಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    },
  },
});
