// Labels of the Loans, Rent & Notes screen, in the three languages.
import { addTranslations } from '../../core/i18n';
import './loanScreenTexts';
import './notesTexts';

const en = {
  loans: {
    title: 'Loans, Rent & Notes', books: 'Multi-company books for {{company}}', tabLoans: 'Loans & Rent', tabNotes: 'Notes',
    newLoan: 'New Loan / Rent', newNote: 'New Note', search: 'Search loans…', showAll: 'Show all loans', showing: 'Showing: {{title}}',
    filters: { active: 'Active', overdue: 'Overdue', missed: 'Missed', dueToday: 'Due Today', dueTomorrow: 'Due Tomorrow', upcoming: 'Upcoming', settled: 'Settled', archived: 'Archived' },
    empty: 'No loan or rent schedules found', emptyHelp: 'Track shop rent, daily EMIs, or partner hand loans per company with partial payment support.', addFirst: '+ Add First Loan / Rent',
    emptyBy: { archived: 'No archived loans for this company.', settled: 'No settled loans yet. Completed loans will appear here.', overdue: 'No loan is past its end date.', missed: 'No missed installments.', dueToday: 'Nothing is due today.', dueTomorrow: 'Nothing is due tomorrow.', upcoming: 'No upcoming installments.' },
    cardOverdue: 'Overdue', cardMissed: 'Missed', cardToday: 'Due Today', cardTomorrow: 'Due Tomorrow', cardUpcoming: 'Upcoming Dues', cardCharges: 'Charges',
    badgeSettled: 'Settled', badgeArchived: 'Archived', personalPocket: 'Personal Pocket', businessPocket: 'Business Pocket',
    taken: 'Taken Amount:', repay: 'Repay Amount:', installment: 'Installment:', paidSoFar: 'Paid so far:', outstanding: 'Outstanding Balance:', settledFully: '✓ Fully Settled',
    nextDue: 'Next Due Date:', history: 'Payment History', recordPayment: 'Record Payment', addCharge: 'Add extra charge (late fee)', edit: 'Edit Details',
    deleteOrArchive: 'Delete or Archive', unarchive: 'Unarchive Loan', noPayments: 'No payments recorded yet for this item.', deletePayment: 'Delete payment', shareReminder: 'Share reminder via WhatsApp', statement: 'Download Loan Statement (PDF)', addPast: 'Add past payments (paid before adding to the app)',
    editor: {
      newTitle: 'New Loan / Rent Item', editTitle: 'Edit Loan / Rent Item', create: 'Create Loan / Rent', save: 'Save', cancel: 'Cancel', title: 'Title *', category: 'Category',
      person: 'Person / Office Name', phone: 'Phone Number (Optional)', taken: 'Total Taken Amount (₹) *', repay: 'Repay Amount (₹)', repeat: 'Repeat Cycle',
      every: 'Repeat Every (Days) *', installment: 'Installment (₹) *', takenDate: 'Taken Date *', givingDate: 'Giving Date', nextDue: 'Next Due *',
      pocket: 'Default Payment Pocket', note: 'Note (Optional)', plan: '{{n}} installments, last on {{date}}',
      repeats: { daily: 'Daily (EMI / Finance)', weekly: 'Weekly', biweekly: 'Bi-weekly (Every 2 Weeks)', monthly: 'Monthly (Rent / Loan)', quarterly: 'Quarterly (Every 3 Months)', yearly: 'Yearly (Annual Rent / Policy)', custom: 'Custom Repeat Interval', 'one-time': 'One-Time' },
    },
    pay: {
      preview: 'What this payment does',
      title: 'Record Payment', amount: 'Amount (₹)', date: 'Date', time: 'Time', counts: 'Counts toward the installment', pocket: 'Pay from', mode: 'Mode', save: 'Save Payment', cancel: 'Cancel',
      pocketBusiness: 'Business Expense', pocketPersonal: 'Personal Pocket', pocketLoanOnly: 'Only in this loan',
    },
    charge: {
      title: 'Add Extra Charge', oneTime: 'One-time charge', daily: 'Daily late fee', amount: 'Amount (₹) *', amountDaily: 'Amount per day (₹) *', date: 'Date *', from: 'Charge every day from *',
      note: 'Adds up every day until the loan amount is paid back.', soFar: ' So far: {{days}} × {{amount}} = {{total}}.', overdue: 'Overdue {{days}} — ended {{date}}. Balance {{balance}}.',
      ends: 'Ends {{date}}. Balance {{balance}}.', reason: 'Reason', reasonPh: 'Late fee', save: 'Add Charge', adding: 'Adding…', cancel: 'Cancel',
    },
    msg: { paymentDeleted: 'Payment of {{amount}} deleted.', paymentDeletedPersonal: 'Payment of {{amount}} deleted with its Personal Expenses entry.', needsOnline: 'Nothing was deleted. Connect to the internet to delete this payment; it also removes its Personal Expenses entry.', revertFailed: 'Could not delete the payment. Nothing was changed.', revertError: 'Failed to revert payment', backfilled: 'Added {{n}} Personal Pocket payments to Personal Expenses.', backfilledOne: 'Added {{n}} Personal Pocket payment to Personal Expenses.', mirrorLater: 'Payment saved, but it could not be added to Personal Expenses yet. It will be added automatically when possible.', preparing: 'Preparing Loan Statement PDF...', downloaded: 'Downloaded: {{file}}', pdfFailed: 'Could not generate PDF: {{message}}' },
    confirmArchiveTitle: 'Archive Loan / Rent Item', confirmArchive: 'This item has {{n}} recorded payments. To preserve accounting history, it cannot be permanently deleted. Would you like to archive it instead? (Archived loans are removed from active lists and alert badges).',
    confirmDeleteTitle: 'Delete Loan Item', confirmDelete: 'Are you sure you want to permanently delete "{{title}}"?',
    confirmPaymentTitle: 'Delete Payment?', confirmChargeTitle: 'Delete Charge?',
  },
  loansPast: {
    boxTitle: 'Already paid some installments before today?', boxHelp: 'Optional. Tick the days already paid. Days left empty count as not paid.',
    fillFirst: 'First fill Total Taken Amount and the installment above — the days will show here.', noUnpaidDates: 'No unpaid installment dates up to today.',
    paid: 'Paid', notPaid: 'Not paid', whereTitle: 'Where to count these old payments?', whereLoanOnly: 'Only in this loan (recommended)',
    whereBusiness: 'Also in Business expenses', wherePersonal: 'Also in Personal expenses',
    modalTitle: 'Add Past Payments', modalSubtitle: 'paid before it was added to the app', save_one: 'Save {{count}} payment', save_other: 'Save {{count}} payments', saving: 'Saving…', cancel: 'Cancel',
  },
  notesPanel: {
    tabNotes: 'Notes', newNote: 'New Note', editNote: 'Edit Note', title: 'Title *', category: 'Category', details: 'Note details', reminder: 'Set reminder',
    save: 'Save', cancel: 'Cancel', edit: 'Edit', delete: 'Delete', noNotes: 'No notes found',
    noNotesHelp: 'Keep reminders, supplier follow-ups and shop tasks here. Notes never write to expense books.', addFirstNote: '+ Add First Note',
    msg: { saved: 'Note saved', updated: 'Note updated', saveFailed: 'Failed to save note', deleteTitle: 'Delete Note', deleteBody: 'Are you sure you want to delete "{{title}}"?', deleted: 'Note deleted', deleteFailed: 'Failed to delete note' },
  },
};

const hi = {
  loans: {
    title: 'ऋण, किराया और नोट्स', books: '{{company}} की बहु-कंपनी बही', tabLoans: 'ऋण और किराया', tabNotes: 'नोट्स',
    newLoan: 'नया ऋण / किराया', newNote: 'नया नोट', search: 'ऋण खोजें…', showAll: 'सभी ऋण दिखाएँ', showing: 'दिखाया जा रहा: {{title}}',
    filters: { active: 'सक्रिय', overdue: 'अवधि पार', missed: 'छूटे', dueToday: 'आज देय', dueTomorrow: 'कल देय', upcoming: 'आगामी', settled: 'चुकता', archived: 'संग्रहित' },
    empty: 'कोई ऋण या किराया अनुसूची नहीं मिली', emptyHelp: 'दुकान का किराया, दैनिक EMI या साथी के हाथ-उधार कंपनी-वार आंशिक भुगतान के साथ रखें।', addFirst: '+ पहला ऋण / किराया जोड़ें',
    emptyBy: { archived: 'इस कंपनी का कोई संग्रहित ऋण नहीं।', settled: 'अभी कोई चुकता ऋण नहीं। पूरे हुए ऋण यहाँ दिखेंगे।', overdue: 'कोई ऋण अपनी अंतिम तारीख से आगे नहीं है।', missed: 'कोई किस्त नहीं छूटी।', dueToday: 'आज कुछ देय नहीं है।', dueTomorrow: 'कल कुछ देय नहीं है।', upcoming: 'कोई आने वाली किस्त नहीं।' },
    cardOverdue: 'अवधि पार', cardMissed: 'छूटे', cardToday: 'आज देय', cardTomorrow: 'कल देय', cardUpcoming: 'आगामी देय', cardCharges: 'शुल्क',
    badgeSettled: 'चुकता', badgeArchived: 'संग्रहित', personalPocket: 'निजी जेब', businessPocket: 'व्यवसाय जेब',
    taken: 'ली गई राशि:', repay: 'लौटाने की राशि:', installment: 'किस्त:', paidSoFar: 'अब तक चुकाया:', outstanding: 'बकाया राशि:', settledFully: '✓ पूरा चुकता',
    nextDue: 'अगली देय तारीख:', history: 'भुगतान इतिहास', recordPayment: 'भुगतान दर्ज करें', addCharge: 'अतिरिक्त शुल्क जोड़ें (देर शुल्क)', edit: 'विवरण बदलें',
    deleteOrArchive: 'हटाएँ या संग्रहित करें', unarchive: 'ऋण वापस लाएँ', noPayments: 'इस मद के लिए अभी कोई भुगतान नहीं।', deletePayment: 'भुगतान हटाएँ', shareReminder: 'WhatsApp से रिमाइंडर भेजें', statement: 'ऋण विवरण डाउनलोड करें (PDF)', addPast: 'पुराने भुगतान जोड़ें (ऐप में जोड़ने से पहले चुकाए)',
    editor: {
      newTitle: 'नया ऋण / किराया', editTitle: 'ऋण / किराया बदलें', create: 'ऋण / किराया बनाएँ', save: 'सहेजें', cancel: 'रद्द करें', title: 'शीर्षक *', category: 'श्रेणी',
      person: 'व्यक्ति / कार्यालय का नाम', phone: 'फ़ोन नंबर (वैकल्पिक)', taken: 'कुल ली गई राशि (₹) *', repay: 'लौटाने की राशि (₹)', repeat: 'दोहराव चक्र',
      every: 'हर (दिन) दोहराएँ *', installment: 'किस्त (₹) *', takenDate: 'लेने की तारीख *', givingDate: 'लौटाने की तारीख', nextDue: 'अगली देय *',
      pocket: 'डिफ़ॉल्ट भुगतान जेब', note: 'नोट (वैकल्पिक)', plan: '{{n}} किस्तें, आखिरी {{date}} को',
      repeats: { daily: 'दैनिक (EMI / फ़ाइनेंस)', weekly: 'साप्ताहिक', biweekly: 'पाक्षिक (हर 2 सप्ताह)', monthly: 'मासिक (किराया / ऋण)', quarterly: 'तिमाही (हर 3 महीने)', yearly: 'वार्षिक (सालाना किराया / पॉलिसी)', custom: 'अपना अंतराल', 'one-time': 'एक बार' },
    },
    pay: {
      preview: 'यह भुगतान क्या करेगा',
      title: 'भुगतान दर्ज करें', amount: 'राशि (₹)', date: 'तारीख', time: 'समय', counts: 'किस्त में गिनें', pocket: 'किससे भुगतान', mode: 'माध्यम', save: 'भुगतान सहेजें', cancel: 'रद्द करें',
      pocketBusiness: 'व्यवसाय खर्च', pocketPersonal: 'निजी जेब', pocketLoanOnly: 'केवल इस ऋण में',
    },
    charge: {
      title: 'अतिरिक्त शुल्क जोड़ें', oneTime: 'एक बार का शुल्क', daily: 'दैनिक देर शुल्क', amount: 'राशि (₹) *', amountDaily: 'प्रतिदिन राशि (₹) *', date: 'तारीख *', from: 'इस दिन से हर दिन शुल्क *',
      note: 'ऋण की राशि लौटने तक हर दिन जुड़ता है।', soFar: ' अब तक: {{days}} × {{amount}} = {{total}}.', overdue: 'बकाया {{days}} — {{date}} को समाप्त। शेष {{balance}}.',
      ends: '{{date}} को समाप्त। शेष {{balance}}.', reason: 'कारण', reasonPh: 'देर शुल्क', save: 'शुल्क जोड़ें', adding: 'जोड़ा जा रहा है…', cancel: 'रद्द करें',
    },
    msg: { paymentDeleted: '{{amount}} का भुगतान हटाया गया।', paymentDeletedPersonal: '{{amount}} का भुगतान उसकी निजी खर्च प्रविष्टि सहित हटाया गया।', needsOnline: 'कुछ नहीं हटाया गया। यह भुगतान हटाने के लिए इंटरनेट से जुड़ें; इससे इसकी निजी खर्च प्रविष्टि भी हटेगी।', revertFailed: 'भुगतान हटाया नहीं जा सका। कुछ नहीं बदला।', revertError: 'भुगतान वापस नहीं लिया जा सका', backfilled: '{{n}} निजी जेब भुगतान निजी खर्च में जोड़े गए।', backfilledOne: '{{n}} निजी जेब भुगतान निजी खर्च में जोड़ा गया।', mirrorLater: 'भुगतान सहेजा गया, पर अभी निजी खर्च में नहीं जुड़ा। संभव होते ही अपने-आप जुड़ जाएगा।', preparing: 'ऋण विवरण PDF तैयार हो रहा है...', downloaded: 'डाउनलोड हुआ: {{file}}', pdfFailed: 'PDF नहीं बन सका: {{message}}' },
    confirmArchiveTitle: 'ऋण / किराया संग्रहित करें', confirmArchive: 'इस मद में {{n}} भुगतान दर्ज हैं। हिसाब का इतिहास बचाने के लिए इसे स्थायी रूप से हटाया नहीं जा सकता। क्या इसे संग्रहित करें? (संग्रहित ऋण सक्रिय सूची और अलर्ट से हट जाते हैं।)',
    confirmDeleteTitle: 'ऋण मद हटाएँ', confirmDelete: 'क्या आप "{{title}}" को स्थायी रूप से हटाना चाहते हैं?',
    confirmPaymentTitle: 'भुगतान हटाएँ?', confirmChargeTitle: 'शुल्क हटाएँ?',
  },
  loansPast: {
    boxTitle: 'आज से पहले कुछ किस्तें चुका दी हैं?', boxHelp: 'वैकल्पिक। चुकाए गए दिन टिक करें। खाली दिन बकाया गिने जाएँगे।',
    fillFirst: 'पहले ऊपर कुल ली गई राशि और किस्त भरें — दिन यहाँ दिखेंगे।', noUnpaidDates: 'आज तक कोई बकाया किस्त तारीख नहीं।',
    paid: 'चुकाया', notPaid: 'नहीं चुकाया', whereTitle: 'ये पुराने भुगतान कहाँ गिनें?', whereLoanOnly: 'केवल इस ऋण में (सुझाया गया)',
    whereBusiness: 'व्यवसाय खर्च में भी', wherePersonal: 'निजी खर्च में भी',
    modalTitle: 'पुराने भुगतान जोड़ें', modalSubtitle: 'ऐप में जोड़ने से पहले चुकाए गए', save_one: '{{count}} भुगतान सहेजें', save_other: '{{count}} भुगतान सहेजें', saving: 'सहेजा जा रहा है…', cancel: 'रद्द करें',
  },
  notesPanel: {
    tabNotes: 'नोट्स', newNote: 'नया नोट', editNote: 'नोट बदलें', title: 'शीर्षक *', category: 'श्रेणी', details: 'नोट विवरण', reminder: 'रिमाइंडर सेट करें',
    save: 'सहेजें', cancel: 'रद्द करें', edit: 'बदलें', delete: 'हटाएँ', noNotes: 'कोई नोट नहीं मिला',
    noNotesHelp: 'रिमाइंडर, सप्लायर फ़ॉलो-अप और दुकान के काम यहाँ रखें। नोट कभी खर्च बही में नहीं लिखते।', addFirstNote: '+ पहला नोट जोड़ें',
    msg: { saved: 'नोट सहेजा गया', updated: 'नोट अपडेट हुआ', saveFailed: 'नोट सहेजा नहीं गया', deleteTitle: 'नोट हटाएँ', deleteBody: 'क्या आप "{{title}}" हटाना चाहते हैं?', deleted: 'नोट हटाया गया', deleteFailed: 'नोट हटाया नहीं गया' },
  },
};

const kn = {
  loans: {
    title: 'ಸಾಲ, ಬಾಡಿಗೆ ಮತ್ತು ಟಿಪ್ಪಣಿಗಳು', books: '{{company}} ಗಾಗಿ ಬಹು-ಕಂಪನಿ ಪುಸ್ತಕಗಳು', tabLoans: 'ಸಾಲ ಮತ್ತು ಬಾಡಿಗೆ', tabNotes: 'ಟಿಪ್ಪಣಿಗಳು',
    newLoan: 'ಹೊಸ ಸಾಲ / ಬಾಡಿಗೆ', newNote: 'ಹೊಸ ಟಿಪ್ಪಣಿ', search: 'ಸಾಲ ಹುಡುಕಿ…', showAll: 'ಎಲ್ಲಾ ಸಾಲಗಳನ್ನು ತೋರಿಸಿ', showing: 'ತೋರಿಸುತ್ತಿದೆ: {{title}}',
    filters: { active: 'ಸಕ್ರಿಯ', overdue: 'ಅವಧಿ ಮೀರಿದ', missed: 'ತಪ್ಪಿದ', dueToday: 'ಇಂದು ಬಾಕಿ', dueTomorrow: 'ನಾಳೆ ಬಾಕಿ', upcoming: 'ಮುಂಬರುವ', settled: 'ತೀರಿದ', archived: 'ಸಂಗ್ರಹಿಸಿದ' },
    empty: 'ಯಾವುದೇ ಸಾಲ ಅಥವಾ ಬಾಡಿಗೆ ವೇಳಾಪಟ್ಟಿ ಸಿಗಲಿಲ್ಲ', emptyHelp: 'ಅಂಗಡಿ ಬಾಡಿಗೆ, ದೈನಂದಿನ EMI ಅಥವಾ ಪಾಲುದಾರರ ಕೈಸಾಲವನ್ನು ಕಂಪನಿ-ವಾರು ಭಾಗಶಃ ಪಾವತಿಯೊಂದಿಗೆ ದಾಖಲಿಸಿ.', addFirst: '+ ಮೊದಲ ಸಾಲ / ಬಾಡಿಗೆ ಸೇರಿಸಿ',
    emptyBy: { archived: 'ಈ ಕಂಪನಿಗೆ ಆರ್ಕೈವ್ ಮಾಡಿದ ಸಾಲಗಳಿಲ್ಲ.', settled: 'ಇನ್ನೂ ತೀರಿದ ಸಾಲಗಳಿಲ್ಲ. ಮುಗಿದ ಸಾಲಗಳು ಇಲ್ಲಿ ಕಾಣುತ್ತವೆ.', overdue: 'ಯಾವುದೇ ಸಾಲ ಅದರ ಕೊನೆಯ ದಿನಾಂಕ ದಾಟಿಲ್ಲ.', missed: 'ತಪ್ಪಿದ ಕಂತುಗಳಿಲ್ಲ.', dueToday: 'ಇಂದು ಏನೂ ಬಾಕಿ ಇಲ್ಲ.', dueTomorrow: 'ನಾಳೆ ಏನೂ ಬಾಕಿ ಇಲ್ಲ.', upcoming: 'ಮುಂಬರುವ ಕಂತುಗಳಿಲ್ಲ.' },
    cardOverdue: 'ಅವಧಿ ಮೀರಿದ', cardMissed: 'ತಪ್ಪಿದ', cardToday: 'ಇಂದು ಬಾಕಿ', cardTomorrow: 'ನಾಳೆ ಬಾಕಿ', cardUpcoming: 'ಮುಂಬರುವ ಬಾಕಿ', cardCharges: 'ಶುಲ್ಕಗಳು',
    badgeSettled: 'ತೀರಿದ', badgeArchived: 'ಸಂಗ್ರಹಿಸಿದ', personalPocket: 'ವೈಯಕ್ತಿಕ ಜೇಬು', businessPocket: 'ವ್ಯಾಪಾರ ಜೇಬು',
    taken: 'ತೆಗೆದ ಮೊತ್ತ:', repay: 'ಮರುಪಾವತಿ ಮೊತ್ತ:', installment: 'ಕಂತು:', paidSoFar: 'ಇಲ್ಲಿಯವರೆಗೆ ಪಾವತಿ:', outstanding: 'ಬಾಕಿ ಮೊತ್ತ:', settledFully: '✓ ಪೂರ್ತಿ ತೀರಿದೆ',
    nextDue: 'ಮುಂದಿನ ಬಾಕಿ ದಿನಾಂಕ:', history: 'ಪಾವತಿ ಇತಿಹಾಸ', recordPayment: 'ಪಾವತಿ ದಾಖಲಿಸಿ', addCharge: 'ಹೆಚ್ಚುವರಿ ಶುಲ್ಕ ಸೇರಿಸಿ (ತಡ ಶುಲ್ಕ)', edit: 'ವಿವರ ತಿದ್ದು',
    deleteOrArchive: 'ಅಳಿಸಿ ಅಥವಾ ಸಂಗ್ರಹಿಸಿ', unarchive: 'ಸಾಲ ಮರಳಿ ತನ್ನಿ', noPayments: 'ಈ ಐಟಂಗೆ ಇನ್ನೂ ಯಾವುದೇ ಪಾವತಿ ದಾಖಲಾಗಿಲ್ಲ.', deletePayment: 'ಪಾವತಿ ಅಳಿಸಿ', shareReminder: 'WhatsApp ಮೂಲಕ ಜ್ಞಾಪನೆ ಕಳುಹಿಸಿ', statement: 'ಸಾಲದ ವಿವರಪಟ್ಟಿ ಡೌನ್‌ಲೋಡ್ ಮಾಡಿ (PDF)', addPast: 'ಹಿಂದಿನ ಪಾವತಿಗಳನ್ನು ಸೇರಿಸಿ (ಆಪ್‌ಗೆ ಸೇರಿಸುವ ಮೊದಲು ಪಾವತಿಸಿದ)',
    editor: {
      newTitle: 'ಹೊಸ ಸಾಲ / ಬಾಡಿಗೆ ಐಟಂ', editTitle: 'ಸಾಲ / ಬಾಡಿಗೆ ಐಟಂ ತಿದ್ದು', create: 'ಸಾಲ / ಬಾಡಿಗೆ ರಚಿಸಿ', save: 'ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', title: 'ಶೀರ್ಷಿಕೆ *', category: 'ವರ್ಗ',
      person: 'ವ್ಯಕ್ತಿ / ಕಚೇರಿ ಹೆಸರು', phone: 'ಫೋನ್ ಸಂಖ್ಯೆ (ಐಚ್ಛಿಕ)', taken: 'ಒಟ್ಟು ತೆಗೆದ ಮೊತ್ತ (₹) *', repay: 'ಮರುಪಾವತಿ ಮೊತ್ತ (₹)', repeat: 'ಪುನರಾವರ್ತನೆ ಚಕ್ರ',
      every: 'ಪ್ರತಿ (ದಿನಗಳು) ಪುನರಾವರ್ತಿಸಿ *', installment: 'ಕಂತು (₹) *', takenDate: 'ತೆಗೆದ ದಿನಾಂಕ *', givingDate: 'ಹಿಂದಿರುಗಿಸುವ ದಿನಾಂಕ', nextDue: 'ಮುಂದಿನ ಬಾಕಿ *',
      pocket: 'ಡೀಫಾಲ್ಟ್ ಪಾವತಿ ಜೇಬು', note: 'ಟಿಪ್ಪಣಿ (ಐಚ್ಛಿಕ)', plan: '{{n}} ಕಂತುಗಳು, ಕೊನೆಯದು {{date}}',
      repeats: { daily: 'ದೈನಂದಿನ (EMI / ಹಣಕಾಸು)', weekly: 'ವಾರಕ್ಕೊಮ್ಮೆ', biweekly: 'ಎರಡು ವಾರಕ್ಕೊಮ್ಮೆ', monthly: 'ಮಾಸಿಕ (ಬಾಡಿಗೆ / ಸಾಲ)', quarterly: 'ತ್ರೈಮಾಸಿಕ (ಪ್ರತಿ 3 ತಿಂಗಳು)', yearly: 'ವಾರ್ಷಿಕ (ವಾರ್ಷಿಕ ಬಾಡಿಗೆ / ಪಾಲಿಸಿ)', custom: 'ಸ್ವಂತ ಅಂತರ', 'one-time': 'ಒಮ್ಮೆ ಮಾತ್ರ' },
    },
    pay: {
      preview: 'ಈ ಪಾವತಿ ಏನು ಮಾಡುತ್ತದೆ',
      title: 'ಪಾವತಿ ದಾಖಲಿಸಿ', amount: 'ಮೊತ್ತ (₹)', date: 'ದಿನಾಂಕ', time: 'ಸಮಯ', counts: 'ಕಂತಿಗೆ ಎಣಿಸಿ', pocket: 'ಯಾವುದರಿಂದ ಪಾವತಿ', mode: 'ವಿಧಾನ', save: 'ಪಾವತಿ ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ',
      pocketBusiness: 'ವ್ಯಾಪಾರ ಖರ್ಚು', pocketPersonal: 'ವೈಯಕ್ತಿಕ ಜೇಬು', pocketLoanOnly: 'ಈ ಸಾಲದಲ್ಲಿ ಮಾತ್ರ',
    },
    charge: {
      title: 'ಹೆಚ್ಚುವರಿ ಶುಲ್ಕ ಸೇರಿಸಿ', oneTime: 'ಒಂದು ಬಾರಿಯ ಶುಲ್ಕ', daily: 'ದೈನಂದಿನ ತಡ ಶುಲ್ಕ', amount: 'ಮೊತ್ತ (₹) *', amountDaily: 'ದಿನಕ್ಕೆ ಮೊತ್ತ (₹) *', date: 'ದಿನಾಂಕ *', from: 'ಈ ದಿನದಿಂದ ಪ್ರತಿದಿನ ಶುಲ್ಕ *',
      note: 'ಸಾಲದ ಮೊತ್ತ ಮರುಪಾವತಿಯಾಗುವವರೆಗೆ ಪ್ರತಿದಿನ ಸೇರುತ್ತದೆ.', soFar: ' ಇಲ್ಲಿಯವರೆಗೆ: {{days}} × {{amount}} = {{total}}.', overdue: 'ಬಾಕಿ {{days}} — {{date}} ರಂದು ಮುಗಿದಿದೆ. ಉಳಿಕೆ {{balance}}.',
      ends: '{{date}} ರಂದು ಮುಗಿಯುತ್ತದೆ. ಉಳಿಕೆ {{balance}}.', reason: 'ಕಾರಣ', reasonPh: 'ತಡ ಶುಲ್ಕ', save: 'ಶುಲ್ಕ ಸೇರಿಸಿ', adding: 'ಸೇರಿಸಲಾಗುತ್ತಿದೆ…', cancel: 'ರದ್ದುಮಾಡಿ',
    },
    msg: { paymentDeleted: '{{amount}} ಪಾವತಿ ಅಳಿಸಲಾಗಿದೆ.', paymentDeletedPersonal: '{{amount}} ಪಾವತಿಯನ್ನು ಅದರ ವೈಯಕ್ತಿಕ ಖರ್ಚು ನಮೂದಿನೊಂದಿಗೆ ಅಳಿಸಲಾಗಿದೆ.', needsOnline: 'ಏನನ್ನೂ ಅಳಿಸಲಾಗಿಲ್ಲ. ಈ ಪಾವತಿ ಅಳಿಸಲು ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ; ಇದು ಅದರ ವೈಯಕ್ತಿಕ ಖರ್ಚು ನಮೂದನ್ನೂ ತೆಗೆದುಹಾಕುತ್ತದೆ.', revertFailed: 'ಪಾವತಿ ಅಳಿಸಲಾಗಲಿಲ್ಲ. ಏನೂ ಬದಲಾಗಿಲ್ಲ.', revertError: 'ಪಾವತಿ ಹಿಂಪಡೆಯಲಾಗಲಿಲ್ಲ', backfilled: '{{n}} ವೈಯಕ್ತಿಕ ಜೇಬು ಪಾವತಿಗಳನ್ನು ವೈಯಕ್ತಿಕ ಖರ್ಚುಗಳಿಗೆ ಸೇರಿಸಲಾಗಿದೆ.', backfilledOne: '{{n}} ವೈಯಕ್ತಿಕ ಜೇಬು ಪಾವತಿಯನ್ನು ವೈಯಕ್ತಿಕ ಖರ್ಚುಗಳಿಗೆ ಸೇರಿಸಲಾಗಿದೆ.', mirrorLater: 'ಪಾವತಿ ಉಳಿಸಲಾಗಿದೆ, ಆದರೆ ಇನ್ನೂ ವೈಯಕ್ತಿಕ ಖರ್ಚುಗಳಿಗೆ ಸೇರಿಸಲಾಗಲಿಲ್ಲ. ಸಾಧ್ಯವಾದಾಗ ತಾನಾಗಿಯೇ ಸೇರುತ್ತದೆ.', preparing: 'ಸಾಲದ ವಿವರಪಟ್ಟಿ PDF ಸಿದ್ಧವಾಗುತ್ತಿದೆ...', downloaded: 'ಡೌನ್‌ಲೋಡ್ ಆಗಿದೆ: {{file}}', pdfFailed: 'PDF ರಚಿಸಲಾಗಲಿಲ್ಲ: {{message}}' },
    confirmArchiveTitle: 'ಸಾಲ / ಬಾಡಿಗೆ ಐಟಂ ಸಂಗ್ರಹಿಸಿ', confirmArchive: 'ಈ ಐಟಂನಲ್ಲಿ {{n}} ಪಾವತಿಗಳು ದಾಖಲಾಗಿವೆ. ಲೆಕ್ಕದ ಇತಿಹಾಸ ಉಳಿಸಲು ಇದನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲಾಗದು. ಬದಲಿಗೆ ಸಂಗ್ರಹಿಸಬೇಕೇ? (ಸಂಗ್ರಹಿಸಿದ ಸಾಲಗಳು ಸಕ್ರಿಯ ಪಟ್ಟಿ ಮತ್ತು ಎಚ್ಚರಿಕೆಗಳಿಂದ ಹೊರಗಿರುತ್ತವೆ.)',
    confirmDeleteTitle: 'ಸಾಲ ಐಟಂ ಅಳಿಸಿ', confirmDelete: '"{{title}}" ಅನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲು ಖಚಿತವೇ?',
    confirmPaymentTitle: 'ಪಾವತಿ ಅಳಿಸಬೇಕೇ?', confirmChargeTitle: 'ಶುಲ್ಕ ಅಳಿಸಬೇಕೇ?',
  },
  loansPast: {
    boxTitle: 'ಇಂದಿನ ಮೊದಲು ಕೆಲವು ಕಂತುಗಳನ್ನು ಈಗಾಗಲೇ ಪಾವತಿಸಿದ್ದೀರಾ?', boxHelp: 'ಐಚ್ಛಿಕ. ಪಾವತಿಸಿದ ದಿನಗಳನ್ನು ಟಿಕ್ ಮಾಡಿ. ಖಾಲಿ ದಿನಗಳು ಪಾವತಿಯಾಗಿಲ್ಲ ಎಂದು ಎಣಿಕೆ.',
    fillFirst: 'ಮೊದಲು ಮೇಲೆ ಒಟ್ಟು ತೆಗೆದ ಮೊತ್ತ ಮತ್ತು ಕಂತು ತುಂಬಿ — ದಿನಗಳು ಇಲ್ಲಿ ತೋರುತ್ತವೆ.', noUnpaidDates: 'ಇಂದಿನವರೆಗೆ ಯಾವುದೇ ಬಾಕಿ ಕಂತು ದಿನಾಂಕಗಳಿಲ್ಲ.',
    paid: 'ಪಾವತಿಸಿದೆ', notPaid: 'ಪಾವತಿಸಿಲ್ಲ', whereTitle: 'ಈ ಹಳೆಯ ಪಾವತಿಗಳನ್ನು ಎಲ್ಲಿ ಎಣಿಸಬೇಕು?', whereLoanOnly: 'ಈ ಸಾಲದಲ್ಲಿ ಮಾತ್ರ (ಶಿಫಾರಸು)',
    whereBusiness: 'ವ್ಯಾಪಾರ ಖರ್ಚುಗಳಲ್ಲೂ', wherePersonal: 'ವೈಯಕ್ತಿಕ ಖರ್ಚುಗಳಲ್ಲೂ',
    modalTitle: 'ಹಿಂದಿನ ಪಾವತಿಗಳನ್ನು ಸೇರಿಸಿ', modalSubtitle: 'ಆಪ್‌ಗೆ ಸೇರಿಸುವ ಮೊದಲು ಪಾವತಿಸಿದ', save_one: '{{count}} ಪಾವತಿಯನ್ನು ಉಳಿಸಿ', save_other: '{{count}} ಪಾವತಿಗಳನ್ನು ಉಳಿಸಿ', saving: 'ಉಳಿಸಲಾಗುತ್ತಿದೆ…', cancel: 'ರದ್ದುಮಾಡಿ',
  },
  notesPanel: {
    tabNotes: 'ಟಿಪ್ಪಣಿಗಳು', newNote: 'ಹೊಸ ಟಿಪ್ಪಣಿ', editNote: 'ಟಿಪ್ಪಣಿ ತಿದ್ದು', title: 'ಶೀರ್ಷಿಕೆ *', category: 'ವರ್ಗ', details: 'ಟಿಪ್ಪಣಿ ವಿವರ', reminder: 'ಜ್ಞಾಪನೆ ಹೊಂದಿಸಿ',
    save: 'ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', edit: 'ತಿದ್ದು', delete: 'ಅಳಿಸಿ', noNotes: 'ಯಾವುದೇ ಟಿಪ್ಪಣಿಗಳಿಲ್ಲ',
    noNotesHelp: 'ಜ್ಞಾಪನೆಗಳು, ಪೂರೈಕೆದಾರ ಅನುಸರಣೆ ಮತ್ತು ಅಂಗಡಿ ಕೆಲಸಗಳನ್ನು ಇಲ್ಲಿ ಇಡಿ. ಟಿಪ್ಪಣಿಗಳು ಖರ್ಚು ಪುಸ್ತಕಕ್ಕೆ ಎಂದಿಗೂ ಬರೆಯುವುದಿಲ್ಲ.', addFirstNote: '+ ಮೊದಲ ಟಿಪ್ಪಣಿ ಸೇರಿಸಿ',
    msg: { saved: 'ಟಿಪ್ಪಣಿ ಉಳಿಸಲಾಗಿದೆ', updated: 'ಟಿಪ್ಪಣಿ ನವೀಕರಿಸಲಾಗಿದೆ', saveFailed: 'ಟಿಪ್ಪಣಿ ಉಳಿಸಲಾಗಲಿಲ್ಲ', deleteTitle: 'ಟಿಪ್ಪಣಿ ಅಳಿಸಿ', deleteBody: '"{{title}}" ಅನ್ನು ಅಳಿಸಲು ಖಚಿತವೇ?', deleted: 'ಟಿಪ್ಪಣಿ ಅಳಿಸಲಾಗಿದೆ', deleteFailed: 'ಟಿಪ್ಪಣಿ ಅಳಿಸಲಾಗಲಿಲ್ಲ' },
  },
};

addTranslations({ en, hi, kn });
