// Texts of the new owner's business set-up.
import { addTranslations } from '../core/i18n';

const en = {
  businessSetup: {
    title: 'Set up your business', intro: 'Your bills print these details. You can change them later in Settings → Business Information.',
    name: 'Business name', phone: 'Phone number', email: 'E-mail', address: 'Shop address', state: 'State', selectState: 'Select state',
    pincode: 'PIN code', gstin: 'GSTIN (if registered)', gstinHint: 'Leave it empty if the business has no GST registration.',
    later: 'Later', save: 'Save and start', saved: 'Business details saved',
    nameRequired: 'Enter the business name', addressRequired: 'Enter the shop address and choose the state',
    gstinInvalid: 'This GSTIN is not valid: 15 characters, like 29ABCDE1234F1Z5', saveFailed: 'The details were not saved. Try again.',
  },
};

const hi = {
  businessSetup: {
    title: 'अपना व्यवसाय सेट करें', intro: 'आपके बिलों पर यही विवरण छपेंगे। इन्हें बाद में सेटिंग्स → व्यवसाय जानकारी में बदल सकते हैं।',
    name: 'व्यवसाय का नाम', phone: 'फ़ोन नंबर', email: 'ई-मेल', address: 'दुकान का पता', state: 'राज्य', selectState: 'राज्य चुनें',
    pincode: 'पिन कोड', gstin: 'GSTIN (यदि पंजीकृत)', gstinHint: 'यदि व्यवसाय GST में पंजीकृत नहीं है तो खाली छोड़ें।',
    later: 'बाद में', save: 'सहेजें और शुरू करें', saved: 'व्यवसाय विवरण सहेजे गए',
    nameRequired: 'व्यवसाय का नाम लिखें', addressRequired: 'दुकान का पता लिखें और राज्य चुनें',
    gstinInvalid: 'यह GSTIN सही नहीं है: 15 अक्षर, जैसे 29ABCDE1234F1Z5', saveFailed: 'विवरण सहेजे नहीं गए। फिर से कोशिश करें।',
  },
};

const kn = {
  businessSetup: {
    title: 'ನಿಮ್ಮ ವ್ಯವಹಾರವನ್ನು ಹೊಂದಿಸಿ', intro: 'ನಿಮ್ಮ ಬಿಲ್‌ಗಳಲ್ಲಿ ಈ ವಿವರಗಳು ಮುದ್ರಣವಾಗುತ್ತವೆ. ನಂತರ ಸೆಟ್ಟಿಂಗ್‌ಗಳು → ವ್ಯವಹಾರ ಮಾಹಿತಿಯಲ್ಲಿ ಬದಲಿಸಬಹುದು.',
    name: 'ವ್ಯವಹಾರದ ಹೆಸರು', phone: 'ಫೋನ್ ಸಂಖ್ಯೆ', email: 'ಇ-ಮೇಲ್', address: 'ಅಂಗಡಿಯ ವಿಳಾಸ', state: 'ರಾಜ್ಯ', selectState: 'ರಾಜ್ಯ ಆಯ್ಕೆಮಾಡಿ',
    pincode: 'ಪಿನ್ ಕೋಡ್', gstin: 'GSTIN (ನೋಂದಾಯಿಸಿದ್ದರೆ)', gstinHint: 'ವ್ಯವಹಾರಕ್ಕೆ GST ನೋಂದಣಿ ಇಲ್ಲದಿದ್ದರೆ ಖಾಲಿ ಬಿಡಿ.',
    later: 'ನಂತರ', save: 'ಉಳಿಸಿ ಮತ್ತು ಆರಂಭಿಸಿ', saved: 'ವ್ಯವಹಾರದ ವಿವರಗಳನ್ನು ಉಳಿಸಲಾಗಿದೆ',
    nameRequired: 'ವ್ಯವಹಾರದ ಹೆಸರು ಬರೆಯಿರಿ', addressRequired: 'ಅಂಗಡಿಯ ವಿಳಾಸ ಬರೆದು ರಾಜ್ಯ ಆಯ್ಕೆಮಾಡಿ',
    gstinInvalid: 'ಈ GSTIN ಸರಿಯಿಲ್ಲ: 15 ಅಕ್ಷರಗಳು, ಉದಾ 29ABCDE1234F1Z5', saveFailed: 'ವಿವರಗಳು ಉಳಿಯಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
  },
};

addTranslations({ en, hi, kn });
