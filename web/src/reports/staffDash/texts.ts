// Texts of a staff member's own dashboard in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  staffDash: {
    earned: 'Total earned', earnedNote: 'Commission on your sales', invoices: '({{count}} invoices)', paid: 'Paid to you', paidNote: 'Recorded by owner', lastPaid: '• Last paid: {{date}}',
    pending: 'Pending', pendingNote: 'Earned minus paid', recent: 'Recent commissions', date: 'Date', invoice: 'Invoice', amount: 'Amount', none: 'No commissions earned yet.',
  },
};
type Texts = typeof en;

const hi: Texts = {
  staffDash: {
    earned: 'कुल कमाई', earnedNote: 'आपकी बिक्री पर कमीशन', invoices: '({{count}} बिल)', paid: 'आपको मिला', paidNote: 'मालिक द्वारा दर्ज', lastPaid: '• पिछला भुगतान: {{date}}',
    pending: 'बाकी', pendingNote: 'कमाई घटा भुगतान', recent: 'हाल के कमीशन', date: 'तारीख', invoice: 'बिल', amount: 'राशि', none: 'अभी कोई कमीशन नहीं।',
  },
};

const kn: Texts = {
  staffDash: {
    earned: 'ಒಟ್ಟು ಗಳಿಕೆ', earnedNote: 'ನಿಮ್ಮ ಮಾರಾಟದ ಕಮಿಷನ್', invoices: '({{count}} ಬಿಲ್‌ಗಳು)', paid: 'ನಿಮಗೆ ಪಾವತಿಸಿದ್ದು', paidNote: 'ಮಾಲೀಕರು ದಾಖಲಿಸಿದ್ದು', lastPaid: '• ಕೊನೆಯ ಪಾವತಿ: {{date}}',
    pending: 'ಬಾಕಿ', pendingNote: 'ಗಳಿಕೆ ಕಳೆದು ಪಾವತಿ', recent: 'ಇತ್ತೀಚಿನ ಕಮಿಷನ್‌ಗಳು', date: 'ದಿನಾಂಕ', invoice: 'ಬಿಲ್', amount: 'ಮೊತ್ತ', none: 'ಇನ್ನೂ ಕಮಿಷನ್ ಇಲ್ಲ.',
  },
};

let added = false;
export function addStaffDashTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
