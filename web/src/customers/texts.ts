// Headings and main actions of the customer and ledger screens, in the app's three languages.
// Figures, party names and the statement's own wording stay as the shop typed or the spec'd texts.
import { addTranslations } from '../core/i18n';

const en = {
  customersView: {
    directory: 'Directory', loyalty: 'Loyalty', export: 'Export', campaign: 'WhatsApp Campaign', search: 'Search Customer...', none: 'No customers found.',
  },
  ledgerView: {
    title: 'Ledger Book (Khata)', subtitle: 'Track Debts & Credits — filter by date range', giveCredit: '+ Give Credit (Diye)', receive: '+ Receive (Liye)',
    search: 'Search Name...', viewDetails: 'View Details', none: 'No parties with activity in this date range.',
  },
  dateRange: { today: 'Today', thisWeek: 'This Week', thisMonth: 'This Month', allTime: 'All Time', from: 'From', to: 'To' },
};
type Texts = typeof en;

const hi: Texts = {
  customersView: {
    directory: 'निर्देशिका', loyalty: 'लॉयल्टी', export: 'निर्यात', campaign: 'व्हाट्सऐप अभियान', search: 'ग्राहक खोजें...', none: 'कोई ग्राहक नहीं मिला।',
  },
  ledgerView: {
    title: 'लेजर बुक (खाता)', subtitle: 'उधार और जमा देखें — तारीख से छाँटें', giveCredit: '+ उधार दिया (दिए)', receive: '+ प्राप्त (लिए)',
    search: 'नाम खोजें...', viewDetails: 'विवरण देखें', none: 'इस अवधि में कोई लेन-देन नहीं।',
  },
  dateRange: { today: 'आज', thisWeek: 'इस सप्ताह', thisMonth: 'इस महीने', allTime: 'सारा समय', from: 'से', to: 'तक' },
};

const kn: Texts = {
  customersView: {
    directory: 'ಡೈರೆಕ್ಟರಿ', loyalty: 'ಲಾಯಲ್ಟಿ', export: 'ರಫ್ತು', campaign: 'ವಾಟ್ಸಾಪ್ ಅಭಿಯಾನ', search: 'ಗ್ರಾಹಕರನ್ನು ಹುಡುಕಿ...', none: 'ಯಾವುದೇ ಗ್ರಾಹಕರು ಸಿಗಲಿಲ್ಲ.',
  },
  ledgerView: {
    title: 'ಲೆಡ್ಜರ್ ಪುಸ್ತಕ (ಖಾತೆ)', subtitle: 'ಸಾಲ ಮತ್ತು ಜಮೆ — ದಿನಾಂಕದಿಂದ ಆರಿಸಿ', giveCredit: '+ ಸಾಲ ನೀಡಿ (ದಿಯೆ)', receive: '+ ಸ್ವೀಕರಿಸಿ (ಲಿಯೆ)',
    search: 'ಹೆಸರು ಹುಡುಕಿ...', viewDetails: 'ವಿವರ ನೋಡಿ', none: 'ಈ ಅವಧಿಯಲ್ಲಿ ಯಾವುದೇ ವ್ಯವಹಾರವಿಲ್ಲ.',
  },
  dateRange: { today: 'ಇಂದು', thisWeek: 'ಈ ವಾರ', thisMonth: 'ಈ ತಿಂಗಳು', allTime: 'ಎಲ್ಲಾ ಸಮಯ', from: 'ಇಂದ', to: 'ವರೆಗೆ' },
};

let added = false;
export function addCustomerTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
