// Texts of a staff member's own dashboard in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  staffDash: {
    myDashboard: 'My dashboard', refresh: 'Refresh',
    milestone: 'Milestone', kinds: { sales: 'sales bills', service: 'service bills', both: 'sales & service bills' }, periodSales: 'Sales this period', ifTierHolds: 'Commission if tier holds',
    nextTarget: 'Next target:', moreToGo: '({{amount}} more to go)', highest: 'You reached the highest milestone for this period.', tiers: 'Milestones (highest tier wins)', tier: '{{min}}+ sales',
    attendance: {
      title: 'Daily Attendance', submitted: 'Submitted. Awaiting owner review.', present: 'Marked as Present for today by owner.', halfDay: 'Marked as Half Day for today by owner.',
      absent: 'Marked as Absent for today by owner.', hint: 'Tap below to mark your attendance for today. It will be submitted for owner approval.', mark: 'Mark Attendance',
      submitting: 'Submitting...', offline: 'Connect to the internet to submit attendance for owner approval.', submittedToast: 'Attendance submitted! Waiting for owner approval.',
      already: 'Attendance already submitted for today.', failed: 'Attendance was not submitted. Please try again.', storeChanged: 'Your store has changed. Please sign in again.',
      badges: { submitted: 'Pending', present: 'Present', halfDay: 'Half Day', absent: 'Absent' },
    },
    widgets: {
      customize: 'Customize my dashboard', title: 'My dashboard', hint: 'Show or hide commission cards on this device.', showAll: 'Show all', hideAll: 'Hide all', reset: 'Reset',
      names: { milestoneTargets: 'Commission targets (milestones)', commissionEarned: 'Total earned', commissionPaid: 'Paid to you', commissionPending: 'Pending balance', recentCommissions: 'Recent commissions' },
    },
    earned: 'Total earned', earnedNote: 'Commission on your sales', invoices: '({{count}} invoices)', paid: 'Paid to you', paidNote: 'Recorded by owner', lastPaid: '• Last paid: {{date}}',
    pending: 'Pending', pendingNote: 'Earned minus paid', recent: 'Recent commissions', date: 'Date', invoice: 'Invoice', amount: 'Amount', none: 'No commissions earned yet.', earnedList: 'Your commissions', paidList: 'Payments to you', noPayouts: 'No payments recorded yet.', mode: 'Mode', notes: 'Notes',
  },
};
type Texts = typeof en;

const hi: Texts = {
  staffDash: {
    myDashboard: 'मेरा डैशबोर्ड', refresh: 'ताज़ा करें',
    milestone: 'लक्ष्य', kinds: { sales: 'बिक्री बिल', service: 'सर्विस बिल', both: 'बिक्री और सर्विस बिल' }, periodSales: 'इस अवधि की बिक्री', ifTierHolds: 'यह स्तर रहा तो कमीशन',
    nextTarget: 'अगला लक्ष्य:', moreToGo: '({{amount}} और बाकी)', highest: 'आप इस अवधि के सबसे ऊँचे लक्ष्य पर पहुँच गए।', tiers: 'लक्ष्य (सबसे ऊँचा स्तर लागू)', tier: '{{min}}+ बिक्री',
    attendance: {
      title: 'दैनिक हाज़िरी', submitted: 'भेज दी। मालिक की जाँच बाकी।', present: 'मालिक ने आज आपको उपस्थित दर्ज किया।', halfDay: 'मालिक ने आज आपका आधा दिन दर्ज किया।',
      absent: 'मालिक ने आज आपको अनुपस्थित दर्ज किया।', hint: 'आज की हाज़िरी लगाने के लिए नीचे दबाएँ। यह मालिक की मंज़ूरी के लिए जाएगी।', mark: 'हाज़िरी लगाएँ',
      submitting: 'भेज रहे हैं...', offline: 'मालिक की मंज़ूरी के लिए हाज़िरी भेजने को इंटरनेट से जुड़ें।', submittedToast: 'हाज़िरी भेज दी! मालिक की मंज़ूरी का इंतज़ार।',
      already: 'आज की हाज़िरी पहले ही भेजी जा चुकी है।', failed: 'हाज़िरी नहीं भेजी जा सकी। फिर से कोशिश करें।', storeChanged: 'आपका स्टोर बदल गया है। कृपया फिर से साइन इन करें।',
      badges: { submitted: 'बाकी', present: 'उपस्थित', halfDay: 'आधा दिन', absent: 'अनुपस्थित' },
    },
    widgets: {
      customize: 'मेरा डैशबोर्ड बदलें', title: 'मेरा डैशबोर्ड', hint: 'इस डिवाइस पर कमीशन कार्ड दिखाएँ या छिपाएँ।', showAll: 'सब दिखाएँ', hideAll: 'सब छिपाएँ', reset: 'पहले जैसा',
      names: { milestoneTargets: 'कमीशन लक्ष्य', commissionEarned: 'कुल कमाई', commissionPaid: 'आपको मिला', commissionPending: 'बाकी राशि', recentCommissions: 'हाल के कमीशन' },
    },
    earned: 'कुल कमाई', earnedNote: 'आपकी बिक्री पर कमीशन', invoices: '({{count}} बिल)', paid: 'आपको मिला', paidNote: 'मालिक द्वारा दर्ज', lastPaid: '• पिछला भुगतान: {{date}}',
    pending: 'बाकी', pendingNote: 'कमाई घटा भुगतान', recent: 'हाल के कमीशन', date: 'तारीख', invoice: 'बिल', amount: 'राशि', none: 'अभी कोई कमीशन नहीं।', earnedList: 'आपके कमीशन', paidList: 'आपको किए गए भुगतान', noPayouts: 'अभी कोई भुगतान दर्ज नहीं।', mode: 'तरीका', notes: 'नोट',
  },
};

const kn: Texts = {
  staffDash: {
    myDashboard: 'ನನ್ನ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್', refresh: 'ರಿಫ್ರೆಶ್',
    milestone: 'ಗುರಿ', kinds: { sales: 'ಮಾರಾಟ ಬಿಲ್‌ಗಳು', service: 'ಸರ್ವಿಸ್ ಬಿಲ್‌ಗಳು', both: 'ಮಾರಾಟ ಮತ್ತು ಸರ್ವಿಸ್ ಬಿಲ್‌ಗಳು' }, periodSales: 'ಈ ಅವಧಿಯ ಮಾರಾಟ', ifTierHolds: 'ಈ ಹಂತ ಉಳಿದರೆ ಕಮಿಷನ್',
    nextTarget: 'ಮುಂದಿನ ಗುರಿ:', moreToGo: '(ಇನ್ನೂ {{amount}} ಬೇಕು)', highest: 'ಈ ಅವಧಿಯ ಅತ್ಯುನ್ನತ ಗುರಿ ತಲುಪಿದ್ದೀರಿ.', tiers: 'ಗುರಿಗಳು (ಅತ್ಯುನ್ನತ ಹಂತ ಅನ್ವಯ)', tier: '{{min}}+ ಮಾರಾಟ',
    attendance: {
      title: 'ದೈನಂದಿನ ಹಾಜರಾತಿ', submitted: 'ಸಲ್ಲಿಸಲಾಗಿದೆ. ಮಾಲೀಕರ ಪರಿಶೀಲನೆ ಬಾಕಿ.', present: 'ಮಾಲೀಕರು ಇಂದು ನಿಮ್ಮನ್ನು ಹಾಜರು ಎಂದು ಗುರುತಿಸಿದ್ದಾರೆ.', halfDay: 'ಮಾಲೀಕರು ಇಂದು ಅರ್ಧ ದಿನ ಎಂದು ಗುರುತಿಸಿದ್ದಾರೆ.',
      absent: 'ಮಾಲೀಕರು ಇಂದು ನಿಮ್ಮನ್ನು ಗೈರು ಎಂದು ಗುರುತಿಸಿದ್ದಾರೆ.', hint: 'ಇಂದಿನ ಹಾಜರಾತಿ ಗುರುತಿಸಲು ಕೆಳಗೆ ಒತ್ತಿ. ಇದು ಮಾಲೀಕರ ಅನುಮೋದನೆಗೆ ಹೋಗುತ್ತದೆ.', mark: 'ಹಾಜರಾತಿ ಗುರುತಿಸಿ',
      submitting: 'ಸಲ್ಲಿಸಲಾಗುತ್ತಿದೆ...', offline: 'ಮಾಲೀಕರ ಅನುಮೋದನೆಗೆ ಹಾಜರಾತಿ ಸಲ್ಲಿಸಲು ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ.', submittedToast: 'ಹಾಜರಾತಿ ಸಲ್ಲಿಸಲಾಗಿದೆ! ಮಾಲೀಕರ ಅನುಮೋದನೆಗೆ ಕಾಯುತ್ತಿದೆ.',
      already: 'ಇಂದಿನ ಹಾಜರಾತಿ ಈಗಾಗಲೇ ಸಲ್ಲಿಸಲಾಗಿದೆ.', failed: 'ಹಾಜರಾತಿ ಸಲ್ಲಿಸಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', storeChanged: 'ನಿಮ್ಮ ಅಂಗಡಿ ಬದಲಾಗಿದೆ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಸೈನ್ ಇನ್ ಮಾಡಿ.',
      badges: { submitted: 'ಬಾಕಿ', present: 'ಹಾಜರು', halfDay: 'ಅರ್ಧ ದಿನ', absent: 'ಗೈರು' },
    },
    widgets: {
      customize: 'ನನ್ನ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್ ಬದಲಿಸಿ', title: 'ನನ್ನ ಡ್ಯಾಶ್‌ಬೋರ್ಡ್', hint: 'ಈ ಸಾಧನದಲ್ಲಿ ಕಮಿಷನ್ ಕಾರ್ಡ್‌ಗಳನ್ನು ತೋರಿಸಿ ಅಥವಾ ಮರೆಮಾಡಿ.', showAll: 'ಎಲ್ಲಾ ತೋರಿಸಿ', hideAll: 'ಎಲ್ಲಾ ಮರೆಮಾಡಿ', reset: 'ಮರುಹೊಂದಿಸಿ',
      names: { milestoneTargets: 'ಕಮಿಷನ್ ಗುರಿಗಳು', commissionEarned: 'ಒಟ್ಟು ಗಳಿಕೆ', commissionPaid: 'ನಿಮಗೆ ಪಾವತಿಸಿದ್ದು', commissionPending: 'ಬಾಕಿ ಮೊತ್ತ', recentCommissions: 'ಇತ್ತೀಚಿನ ಕಮಿಷನ್‌ಗಳು' },
    },
    earned: 'ಒಟ್ಟು ಗಳಿಕೆ', earnedNote: 'ನಿಮ್ಮ ಮಾರಾಟದ ಕಮಿಷನ್', invoices: '({{count}} ಬಿಲ್‌ಗಳು)', paid: 'ನಿಮಗೆ ಪಾವತಿಸಿದ್ದು', paidNote: 'ಮಾಲೀಕರು ದಾಖಲಿಸಿದ್ದು', lastPaid: '• ಕೊನೆಯ ಪಾವತಿ: {{date}}',
    pending: 'ಬಾಕಿ', pendingNote: 'ಗಳಿಕೆ ಕಳೆದು ಪಾವತಿ', recent: 'ಇತ್ತೀಚಿನ ಕಮಿಷನ್‌ಗಳು', date: 'ದಿನಾಂಕ', invoice: 'ಬಿಲ್', amount: 'ಮೊತ್ತ', none: 'ಇನ್ನೂ ಕಮಿಷನ್ ಇಲ್ಲ.', earnedList: 'ನಿಮ್ಮ ಕಮಿಷನ್‌ಗಳು', paidList: 'ನಿಮಗೆ ಮಾಡಿದ ಪಾವತಿಗಳು', noPayouts: 'ಇನ್ನೂ ಯಾವುದೇ ಪಾವತಿ ದಾಖಲಾಗಿಲ್ಲ.', mode: 'ವಿಧಾನ', notes: 'ಟಿಪ್ಪಣಿ',
  },
};

let added = false;
export function addStaffDashTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
