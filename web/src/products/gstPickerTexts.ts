// Labels of the GST rate picker and the HSN code search, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  gstPicker: {
    gst: 'GST %', selectGst: 'Select GST %', customRate: 'Custom…', customRatePlaceholder: 'GST % (0-100)',
    hsnSearch: ' HSN Code Search', hsnSearchPlaceholder: 'Search by Product Name (e.g., Mobile, Battery) or Code...',
    hsnVerify: '* Verify codes on official portal for compliance.', hsnNone: 'Try searching via the official portal below.', close: 'Close',
  },
};

const hi: typeof en = {
  gstPicker: {
    gst: 'GST %', selectGst: 'GST % चुनें', customRate: 'कस्टम…', customRatePlaceholder: 'GST % (0-100)',
    hsnSearch: ' HSN कोड खोज', hsnSearchPlaceholder: 'उत्पाद के नाम (जैसे मोबाइल, बैटरी) या कोड से खोजें...',
    hsnVerify: '* अनुपालन के लिए कोड आधिकारिक पोर्टल पर जाँचें।', hsnNone: 'नीचे दिए आधिकारिक पोर्टल पर खोजकर देखें।', close: 'बंद करें',
  },
};

const kn: typeof en = {
  gstPicker: {
    gst: 'GST %', selectGst: 'GST % ಆಯ್ಕೆಮಾಡಿ', customRate: 'ಕಸ್ಟಮ್…', customRatePlaceholder: 'GST % (0-100)',
    hsnSearch: ' HSN ಕೋಡ್ ಹುಡುಕಾಟ', hsnSearchPlaceholder: 'ಉತ್ಪನ್ನದ ಹೆಸರು (ಉದಾ. ಮೊಬೈಲ್, ಬ್ಯಾಟರಿ) ಅಥವಾ ಕೋಡ್‌ನಿಂದ ಹುಡುಕಿ...',
    hsnVerify: '* ಅನುಸರಣೆಗಾಗಿ ಕೋಡ್‌ಗಳನ್ನು ಅಧಿಕೃತ ಪೋರ್ಟಲ್‌ನಲ್ಲಿ ಪರಿಶೀಲಿಸಿ.', hsnNone: 'ಕೆಳಗಿನ ಅಧಿಕೃತ ಪೋರ್ಟಲ್‌ನಲ್ಲಿ ಹುಡುಕಿ ನೋಡಿ.', close: 'ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
