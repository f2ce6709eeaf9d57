// Texts of the billing screen's invoice details: the bill's location and an estimate's promised time.
import { addTranslations } from '../core/i18n';

const en = {
  billDetails: {
    location: 'Location',
    readyBy: ' Ready By (promised to customer)', readyDate: 'Ready by date', hour: 'Hour', minute: 'Minute', meridiem: 'AM / PM',
    showTiming: 'Show timing on the printed bill ', hidden: '(hidden)',
  },
};
type Texts = typeof en;

const hi: Texts = {
  billDetails: {
    location: 'स्थान',
    readyBy: ' तैयार होने का समय (ग्राहक से वादा)', readyDate: 'तैयार होने की तारीख', hour: 'घंटा', minute: 'मिनट', meridiem: 'AM / PM',
    showTiming: 'छपे बिल पर समय दिखाएँ ', hidden: '(छिपा हुआ)',
  },
};

const kn: Texts = {
  billDetails: {
    location: 'ಸ್ಥಳ',
    readyBy: ' ಸಿದ್ಧವಾಗುವ ಸಮಯ (ಗ್ರಾಹಕರಿಗೆ ಭರವಸೆ)', readyDate: 'ಸಿದ್ಧ ದಿನಾಂಕ', hour: 'ಗಂಟೆ', minute: 'ನಿಮಿಷ', meridiem: 'AM / PM',
    showTiming: 'ಮುದ್ರಿತ ಬಿಲ್‌ನಲ್ಲಿ ಸಮಯ ತೋರಿಸಿ ', hidden: '(ಮರೆಮಾಡಲಾಗಿದೆ)',
  },
};

addTranslations({ en, hi, kn });
