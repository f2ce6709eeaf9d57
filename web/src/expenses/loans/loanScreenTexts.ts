// The loans screen's messages, confirmations, history lines, missed-dates list and planning hints,
// in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  loans: {
    msg: {
      repayBelow: 'Repay Amount cannot be less than the taken amount.', loanUpdated: 'Loan updated', loanCreated: 'Loan created',
      loanCreatedWith: 'Loan created with {{n}} earlier payments', loanCreatedWithOne: 'Loan created with {{n}} earlier payment', loanSaveFailed: 'Failed to save loan',
      earlierAdded: 'Added {{n}} earlier payments to "{{title}}".', earlierAddedOne: 'Added {{n}} earlier payment to "{{title}}".', earlierFailed: 'Could not save the payments',
      badPayment: 'Please enter a valid payment amount', paidAdvanced: 'Paid {{amount}}. Next due date advanced to {{date}}.',
      extraRecorded: 'Extra payment of {{amount}} recorded on {{date}}. Outstanding balance reduced. Next due date unchanged ({{due}}).',
      partialRecorded: 'Partial payment of {{amount}} recorded. Remaining: {{rest}}.', paymentFailed: 'Error recording payment',
      chargeBad: 'Enter an amount and a date', dailyChargeAdded: 'Daily charge of {{amount}} added from {{date}}.', chargeAdded: 'Charge of {{amount}} added.',
      chargeFailed: 'Could not add the charge', actionFailed: 'Action failed', chargeDeleted: 'Charge deleted.', archived: 'Loan archived successfully',
      loanDeleted: 'Loan deleted', restored: 'Loan restored to active list', restoreFailed: 'Failed to restore loan',
      timeSaved: 'Time saved: {{date}}, {{time}}', timeRemoved: 'Time removed', timeFailed: 'Could not save the time',
      receiptOpening: 'Opening WhatsApp to share payment receipt...', preparingLedger: 'Preparing Repayment Ledger PDF...',
    },
    confirmCharge: 'Delete this charge of {{amount}} from {{title}}? It will be removed from the balance.',
    confirmDailyCharge: 'Delete this daily charge of {{amount}} per day from {{title}}? It will be removed from the balance.',
    confirmPayment: 'Delete the payment of {{amount}} paid on {{date}} for {{title}}? This removes {{what}} and restores the balance, missed days and due dates.',
    needsInternet: ' Needs the internet.', whatPersonal: 'its Personal Expenses entry', whatBusiness: 'its Daily Expenses entry', whatNone: 'no linked expense', thisLoan: 'this loan',
    pay: { quickOverdue: 'Overdue {{label}}: {{amount}}', quickMissed: 'Missed {{label}}: {{amount}}', quickMissedToday: 'Missed + today: {{amount}}', quickFull: 'Full balance: {{amount}}', nextDue: 'Next due date:', endedOn: 'Ended on:' },
    installmentLabel: { daily: 'Daily Installment (₹) *', weekly: 'Weekly Installment (₹) *', biweekly: 'Bi-weekly Installment (₹) *', quarterly: 'Quarterly Installment (₹) *', yearly: 'Yearly Installment (₹) *', custom: 'Custom ({{n}}d) Installment (₹) *', monthly: 'Monthly Amount / Rent (₹) *' },
    categoryFilter: 'Category', allCategories: 'All categories',
    missedRow: 'Missed {{label}}:', overdueRow: 'Overdue {{label}}:', oldest: 'Oldest: {{date}} · tap to see dates', endedOn: 'Ended {{date}}', seeDates: ' · tap to see dates',
    hist: {
      dailyCharge: 'Daily Charge', charge: 'Charge', perDay: '{{amount}} per day from {{date}}', addedOn: 'Added on {{date}}', extraPayment: 'Extra Payment',
      paidFor: 'Paid for: {{text}}', paidOn: 'Paid on: {{date}}, {{time}} · {{mode}}', timeNotEntered: 'time not entered', missed: 'Missed: {{dates}}',
      paidLate: 'Paid late: {{dates}}', paidOnLate: ' · paid on {{date}}', leftOf: ' · {{short}} of {{expected}} left', stillOwed: 'Still owed', paid: 'Paid', range: '{{from}} to {{to}}',
      changeTime: 'Change time', setTime: 'Set time', paymentTime: 'Payment time', save: 'Save', cancel: 'Cancel', shareReceipt: 'Share Payment Receipt via WhatsApp',
      downloadPdf: 'Download PDF', waitingMirror: 'Waiting to add to Personal Expenses', waitingMirrorHelp: 'Will be added automatically when online', deleteCharge: 'Delete charge',
    },
    missedList: {
      title: 'Missed dates', titleEnded: 'Unpaid installments', ended: 'Ended {{date}} · overdue {{days}} · balance {{balance}}',
      partPaid: 'Part paid: {{short}} of {{expected}} left', none: 'No missed dates.',
    },
    plan: {
      suggest: 'Use {{amount}} to finish by {{date}}',
      shortfall: '{{installment}} per installment finishes on {{last}}. By {{giving}} only {{collected}} is collected ({{short}} still owed, shown as overdue after that date).',
      useLast: 'Use {{date}}', useSuggested: ' or Use {{amount}} per installment ({{n}} installments, ends by {{date}})',
    },
  },
  loansPast: {
    noneDue: 'No installment was due yet — the first one is on {{date}}. Nothing to tick.', modeDates: 'Pick the days paid', modeLump: 'Paid all at once',
    lumpAmount: 'How much paid (₹)', lumpDate: 'On which date', lumpHelp: 'That day is paid first, then the oldest unpaid days.', time: 'Time',
    helpLoanOnly: 'Old payments only reduce this loan. Your expense books stay as they are. New payments from today use Business or Personal as usual.',
    helpBusiness: 'Each old payment is also written in Daily Expenses on its own date.', helpPersonal: 'Each old payment is also written in Personal Expenses on its own date (needs internet).',
  },
};

const hi = {
  loans: {
    msg: {
      repayBelow: 'चुकाने की राशि ली गई राशि से कम नहीं हो सकती।', loanUpdated: 'ऋण अपडेट हुआ', loanCreated: 'ऋण बनाया गया',
      loanCreatedWith: '{{n}} पुराने भुगतानों के साथ ऋण बनाया गया', loanCreatedWithOne: '{{n}} पुराने भुगतान के साथ ऋण बनाया गया', loanSaveFailed: 'ऋण सहेजा नहीं जा सका',
      earlierAdded: '"{{title}}" में {{n}} पुराने भुगतान जोड़े गए।', earlierAddedOne: '"{{title}}" में {{n}} पुराना भुगतान जोड़ा गया।', earlierFailed: 'भुगतान सहेजे नहीं जा सके',
      badPayment: 'कृपया सही भुगतान राशि दर्ज करें', paidAdvanced: '{{amount}} चुकाया। अगली देय तारीख {{date}} हो गई।',
      extraRecorded: '{{date}} को {{amount}} का अतिरिक्त भुगतान दर्ज हुआ। बकाया घटा। अगली देय तारीख वही ({{due}})।',
      partialRecorded: '{{amount}} का आंशिक भुगतान दर्ज हुआ। शेष: {{rest}}।', paymentFailed: 'भुगतान दर्ज करने में त्रुटि',
      chargeBad: 'राशि और तारीख दर्ज करें', dailyChargeAdded: '{{date}} से {{amount}} का रोज़ाना शुल्क जोड़ा गया।', chargeAdded: '{{amount}} का शुल्क जोड़ा गया।',
      chargeFailed: 'शुल्क जोड़ा नहीं जा सका', actionFailed: 'कार्य विफल', chargeDeleted: 'शुल्क हटाया गया।', archived: 'ऋण संग्रहित किया गया',
      loanDeleted: 'ऋण हटाया गया', restored: 'ऋण फिर से सक्रिय सूची में', restoreFailed: 'ऋण वापस नहीं लाया जा सका',
      timeSaved: 'समय सहेजा: {{date}}, {{time}}', timeRemoved: 'समय हटाया गया', timeFailed: 'समय सहेजा नहीं जा सका',
      receiptOpening: 'भुगतान रसीद भेजने के लिए WhatsApp खुल रहा है...', preparingLedger: 'भुगतान बही PDF तैयार हो रहा है...',
    },
    confirmCharge: '{{title}} से {{amount}} का यह शुल्क हटाएँ? यह बकाया से हट जाएगा।',
    confirmDailyCharge: '{{title}} से {{amount}} प्रति दिन का यह रोज़ाना शुल्क हटाएँ? यह बकाया से हट जाएगा।',
    confirmPayment: '{{title}} के लिए {{date}} को चुकाया गया {{amount}} का भुगतान हटाएँ? इससे {{what}} हटेगा और बकाया, छूटे दिन और देय तारीखें वापस आएँगी।',
    needsInternet: ' इंटरनेट चाहिए।', whatPersonal: 'इसकी निजी खर्च प्रविष्टि', whatBusiness: 'इसकी दैनिक खर्च प्रविष्टि', whatNone: 'कोई जुड़ा खर्च नहीं', thisLoan: 'इस ऋण',
    pay: { quickOverdue: 'अतिदेय {{label}}: {{amount}}', quickMissed: 'छूटे {{label}}: {{amount}}', quickMissedToday: 'छूटे + आज: {{amount}}', quickFull: 'पूरा बकाया: {{amount}}', nextDue: 'अगली देय तारीख:', endedOn: 'समाप्त:' },
    installmentLabel: { daily: 'दैनिक किस्त (₹) *', weekly: 'साप्ताहिक किस्त (₹) *', biweekly: 'पाक्षिक किस्त (₹) *', quarterly: 'तिमाही किस्त (₹) *', yearly: 'वार्षिक किस्त (₹) *', custom: 'कस्टम ({{n}} दिन) किस्त (₹) *', monthly: 'मासिक राशि / किराया (₹) *' },
    categoryFilter: 'श्रेणी', allCategories: 'सभी श्रेणियाँ',
    missedRow: 'छूटे {{label}}:', overdueRow: 'अतिदेय {{label}}:', oldest: 'सबसे पुराना: {{date}} · तारीखें देखने के लिए दबाएँ', endedOn: '{{date}} को समाप्त', seeDates: ' · तारीखें देखने के लिए दबाएँ',
    hist: {
      dailyCharge: 'रोज़ाना शुल्क', charge: 'शुल्क', perDay: '{{date}} से {{amount}} प्रति दिन', addedOn: '{{date}} को जोड़ा', extraPayment: 'अतिरिक्त भुगतान',
      paidFor: 'इसके लिए चुकाया: {{text}}', paidOn: 'चुकाया: {{date}}, {{time}} · {{mode}}', timeNotEntered: 'समय दर्ज नहीं', missed: 'छूटा: {{dates}}',
      paidLate: 'देर से चुकाया: {{dates}}', paidOnLate: ' · {{date}} को चुकाया', leftOf: ' · {{expected}} में से {{short}} बाकी', stillOwed: 'अभी बाकी', paid: 'चुकाया', range: '{{from}} से {{to}}',
      changeTime: 'समय बदलें', setTime: 'समय डालें', paymentTime: 'भुगतान का समय', save: 'सहेजें', cancel: 'रद्द करें', shareReceipt: 'भुगतान रसीद WhatsApp से भेजें',
      downloadPdf: 'PDF डाउनलोड करें', waitingMirror: 'निजी खर्च में जोड़ने की प्रतीक्षा', waitingMirrorHelp: 'ऑनलाइन होने पर अपने आप जुड़ जाएगा', deleteCharge: 'शुल्क हटाएँ',
    },
    missedList: {
      title: 'छूटी तारीखें', titleEnded: 'बकाया किस्तें', ended: '{{date}} को समाप्त · {{days}} अतिदेय · बकाया {{balance}}',
      partPaid: 'आंशिक चुकाया: {{expected}} में से {{short}} बाकी', none: 'कोई छूटी तारीख नहीं।',
    },
    plan: {
      suggest: '{{date}} तक पूरा करने के लिए {{amount}} लें',
      shortfall: '{{installment}} प्रति किस्त से आख़िरी किस्त {{last}} को होगी। {{giving}} तक केवल {{collected}} जमा होगा ({{short}} बाकी, उस तारीख के बाद अतिदेय दिखेगा)।',
      useLast: '{{date}} लें', useSuggested: ' या {{amount}} प्रति किस्त लें ({{n}} किस्तें, {{date}} तक पूरी)',
    },
  },
  loansPast: {
    noneDue: 'अभी कोई किस्त देय नहीं हुई — पहली {{date}} को है। टिक करने को कुछ नहीं।', modeDates: 'चुकाए गए दिन चुनें', modeLump: 'एक साथ चुकाया',
    lumpAmount: 'कितना चुकाया (₹)', lumpDate: 'किस तारीख को', lumpHelp: 'पहले वह दिन चुकता होता है, फिर सबसे पुराने बकाया दिन।', time: 'समय',
    helpLoanOnly: 'पुराने भुगतान केवल इस ऋण को घटाते हैं। आपकी खर्च बहियाँ जैसी हैं वैसी रहती हैं। आज से नए भुगतान हमेशा की तरह बिज़नेस या निजी में जाते हैं।',
    helpBusiness: 'हर पुराना भुगतान अपनी तारीख पर दैनिक खर्च में भी लिखा जाता है।', helpPersonal: 'हर पुराना भुगतान अपनी तारीख पर निजी खर्च में भी लिखा जाता है (इंटरनेट चाहिए)।',
  },
};

const kn = {
  loans: {
    msg: {
      repayBelow: 'ಮರುಪಾವತಿ ಮೊತ್ತ ಪಡೆದ ಮೊತ್ತಕ್ಕಿಂತ ಕಡಿಮೆ ಇರಬಾರದು.', loanUpdated: 'ಸಾಲ ನವೀಕರಿಸಲಾಗಿದೆ', loanCreated: 'ಸಾಲ ರಚಿಸಲಾಗಿದೆ',
      loanCreatedWith: '{{n}} ಹಿಂದಿನ ಪಾವತಿಗಳೊಂದಿಗೆ ಸಾಲ ರಚಿಸಲಾಗಿದೆ', loanCreatedWithOne: '{{n}} ಹಿಂದಿನ ಪಾವತಿಯೊಂದಿಗೆ ಸಾಲ ರಚಿಸಲಾಗಿದೆ', loanSaveFailed: 'ಸಾಲ ಉಳಿಸಲಾಗಲಿಲ್ಲ',
      earlierAdded: '"{{title}}" ಗೆ {{n}} ಹಿಂದಿನ ಪಾವತಿಗಳನ್ನು ಸೇರಿಸಲಾಗಿದೆ.', earlierAddedOne: '"{{title}}" ಗೆ {{n}} ಹಿಂದಿನ ಪಾವತಿ ಸೇರಿಸಲಾಗಿದೆ.', earlierFailed: 'ಪಾವತಿಗಳನ್ನು ಉಳಿಸಲಾಗಲಿಲ್ಲ',
      badPayment: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ಪಾವತಿ ಮೊತ್ತ ನಮೂದಿಸಿ', paidAdvanced: '{{amount}} ಪಾವತಿಸಲಾಗಿದೆ. ಮುಂದಿನ ಬಾಕಿ ದಿನಾಂಕ {{date}} ಗೆ ಮುಂದೂಡಲಾಗಿದೆ.',
      extraRecorded: '{{date}} ರಂದು {{amount}} ಹೆಚ್ಚುವರಿ ಪಾವತಿ ದಾಖಲಾಗಿದೆ. ಬಾಕಿ ಕಡಿಮೆಯಾಗಿದೆ. ಮುಂದಿನ ಬಾಕಿ ದಿನಾಂಕ ಬದಲಾಗಿಲ್ಲ ({{due}}).',
      partialRecorded: '{{amount}} ಭಾಗಶಃ ಪಾವತಿ ದಾಖಲಾಗಿದೆ. ಉಳಿದದ್ದು: {{rest}}.', paymentFailed: 'ಪಾವತಿ ದಾಖಲಿಸುವಲ್ಲಿ ದೋಷ',
      chargeBad: 'ಮೊತ್ತ ಮತ್ತು ದಿನಾಂಕ ನಮೂದಿಸಿ', dailyChargeAdded: '{{date}} ರಿಂದ {{amount}} ದೈನಂದಿನ ಶುಲ್ಕ ಸೇರಿಸಲಾಗಿದೆ.', chargeAdded: '{{amount}} ಶುಲ್ಕ ಸೇರಿಸಲಾಗಿದೆ.',
      chargeFailed: 'ಶುಲ್ಕ ಸೇರಿಸಲಾಗಲಿಲ್ಲ', actionFailed: 'ಕ್ರಿಯೆ ವಿಫಲವಾಗಿದೆ', chargeDeleted: 'ಶುಲ್ಕ ಅಳಿಸಲಾಗಿದೆ.', archived: 'ಸಾಲವನ್ನು ಆರ್ಕೈವ್ ಮಾಡಲಾಗಿದೆ',
      loanDeleted: 'ಸಾಲ ಅಳಿಸಲಾಗಿದೆ', restored: 'ಸಾಲ ಸಕ್ರಿಯ ಪಟ್ಟಿಗೆ ಮರಳಿದೆ', restoreFailed: 'ಸಾಲವನ್ನು ಮರಳಿ ತರಲಾಗಲಿಲ್ಲ',
      timeSaved: 'ಸಮಯ ಉಳಿಸಲಾಗಿದೆ: {{date}}, {{time}}', timeRemoved: 'ಸಮಯ ತೆಗೆಯಲಾಗಿದೆ', timeFailed: 'ಸಮಯ ಉಳಿಸಲಾಗಲಿಲ್ಲ',
      receiptOpening: 'ಪಾವತಿ ರಸೀದಿ ಹಂಚಲು WhatsApp ತೆರೆಯುತ್ತಿದೆ...', preparingLedger: 'ಮರುಪಾವತಿ ಲೆಡ್ಜರ್ PDF ಸಿದ್ಧಪಡಿಸಲಾಗುತ್ತಿದೆ...',
    },
    confirmCharge: '{{title}} ನಿಂದ {{amount}} ಈ ಶುಲ್ಕ ಅಳಿಸಬೇಕೆ? ಇದು ಬಾಕಿಯಿಂದ ತೆಗೆಯಲ್ಪಡುತ್ತದೆ.',
    confirmDailyCharge: '{{title}} ನಿಂದ ದಿನಕ್ಕೆ {{amount}} ಈ ದೈನಂದಿನ ಶುಲ್ಕ ಅಳಿಸಬೇಕೆ? ಇದು ಬಾಕಿಯಿಂದ ತೆಗೆಯಲ್ಪಡುತ್ತದೆ.',
    confirmPayment: '{{title}} ಗಾಗಿ {{date}} ರಂದು ಪಾವತಿಸಿದ {{amount}} ಪಾವತಿ ಅಳಿಸಬೇಕೆ? ಇದು {{what}} ತೆಗೆದು ಬಾಕಿ, ತಪ್ಪಿದ ದಿನಗಳು ಮತ್ತು ಬಾಕಿ ದಿನಾಂಕಗಳನ್ನು ಮರಳಿಸುತ್ತದೆ.',
    needsInternet: ' ಇಂಟರ್ನೆಟ್ ಬೇಕು.', whatPersonal: 'ಅದರ ವೈಯಕ್ತಿಕ ಖರ್ಚು ನಮೂದು', whatBusiness: 'ಅದರ ದೈನಂದಿನ ಖರ್ಚು ನಮೂದು', whatNone: 'ಯಾವುದೇ ಜೋಡಿಸಿದ ಖರ್ಚು ಇಲ್ಲ', thisLoan: 'ಈ ಸಾಲ',
    pay: { quickOverdue: 'ಮೀರಿದ {{label}}: {{amount}}', quickMissed: 'ತಪ್ಪಿದ {{label}}: {{amount}}', quickMissedToday: 'ತಪ್ಪಿದ + ಇಂದು: {{amount}}', quickFull: 'ಪೂರ್ಣ ಬಾಕಿ: {{amount}}', nextDue: 'ಮುಂದಿನ ಬಾಕಿ ದಿನಾಂಕ:', endedOn: 'ಮುಗಿದದ್ದು:' },
    installmentLabel: { daily: 'ದೈನಂದಿನ ಕಂತು (₹) *', weekly: 'ವಾರದ ಕಂತು (₹) *', biweekly: 'ಎರಡು ವಾರದ ಕಂತು (₹) *', quarterly: 'ತ್ರೈಮಾಸಿಕ ಕಂತು (₹) *', yearly: 'ವಾರ್ಷಿಕ ಕಂತು (₹) *', custom: 'ಕಸ್ಟಮ್ ({{n}} ದಿನ) ಕಂತು (₹) *', monthly: 'ಮಾಸಿಕ ಮೊತ್ತ / ಬಾಡಿಗೆ (₹) *' },
    categoryFilter: 'ವರ್ಗ', allCategories: 'ಎಲ್ಲಾ ವರ್ಗಗಳು',
    missedRow: 'ತಪ್ಪಿದ {{label}}:', overdueRow: 'ಮೀರಿದ {{label}}:', oldest: 'ಅತ್ಯಂತ ಹಳೆಯದು: {{date}} · ದಿನಾಂಕಗಳನ್ನು ನೋಡಲು ಒತ್ತಿ', endedOn: '{{date}} ರಂದು ಮುಗಿದಿದೆ', seeDates: ' · ದಿನಾಂಕಗಳನ್ನು ನೋಡಲು ಒತ್ತಿ',
    hist: {
      dailyCharge: 'ದೈನಂದಿನ ಶುಲ್ಕ', charge: 'ಶುಲ್ಕ', perDay: '{{date}} ರಿಂದ ದಿನಕ್ಕೆ {{amount}}', addedOn: '{{date}} ರಂದು ಸೇರಿಸಲಾಗಿದೆ', extraPayment: 'ಹೆಚ್ಚುವರಿ ಪಾವತಿ',
      paidFor: 'ಇದಕ್ಕಾಗಿ ಪಾವತಿ: {{text}}', paidOn: 'ಪಾವತಿಸಿದ್ದು: {{date}}, {{time}} · {{mode}}', timeNotEntered: 'ಸಮಯ ನಮೂದಿಸಿಲ್ಲ', missed: 'ತಪ್ಪಿದೆ: {{dates}}',
      paidLate: 'ತಡವಾಗಿ ಪಾವತಿ: {{dates}}', paidOnLate: ' · {{date}} ರಂದು ಪಾವತಿ', leftOf: ' · {{expected}} ರಲ್ಲಿ {{short}} ಬಾಕಿ', stillOwed: 'ಇನ್ನೂ ಬಾಕಿ', paid: 'ಪಾವತಿಸಲಾಗಿದೆ', range: '{{from}} ರಿಂದ {{to}}',
      changeTime: 'ಸಮಯ ಬದಲಿಸಿ', setTime: 'ಸಮಯ ಹಾಕಿ', paymentTime: 'ಪಾವತಿ ಸಮಯ', save: 'ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', shareReceipt: 'ಪಾವತಿ ರಸೀದಿಯನ್ನು WhatsApp ಮೂಲಕ ಹಂಚಿ',
      downloadPdf: 'PDF ಡೌನ್‌ಲೋಡ್', waitingMirror: 'ವೈಯಕ್ತಿಕ ಖರ್ಚಿಗೆ ಸೇರಿಸಲು ಕಾಯುತ್ತಿದೆ', waitingMirrorHelp: 'ಆನ್‌ಲೈನ್ ಆದಾಗ ತಾನಾಗಿ ಸೇರುತ್ತದೆ', deleteCharge: 'ಶುಲ್ಕ ಅಳಿಸಿ',
    },
    missedList: {
      title: 'ತಪ್ಪಿದ ದಿನಾಂಕಗಳು', titleEnded: 'ಪಾವತಿಸದ ಕಂತುಗಳು', ended: '{{date}} ರಂದು ಮುಗಿದಿದೆ · {{days}} ಮೀರಿದೆ · ಬಾಕಿ {{balance}}',
      partPaid: 'ಭಾಗಶಃ ಪಾವತಿ: {{expected}} ರಲ್ಲಿ {{short}} ಬಾಕಿ', none: 'ತಪ್ಪಿದ ದಿನಾಂಕಗಳಿಲ್ಲ.',
    },
    plan: {
      suggest: '{{date}} ರೊಳಗೆ ಮುಗಿಸಲು {{amount}} ಬಳಸಿ',
      shortfall: 'ಕಂತಿಗೆ {{installment}} ಆದರೆ ಕೊನೆಯ ಕಂತು {{last}} ರಂದು. {{giving}} ರೊಳಗೆ {{collected}} ಮಾತ್ರ ಸಂಗ್ರಹವಾಗುತ್ತದೆ ({{short}} ಬಾಕಿ, ಆ ದಿನಾಂಕದ ನಂತರ ಮೀರಿದೆ ಎಂದು ತೋರಿಸುತ್ತದೆ).',
      useLast: '{{date}} ಬಳಸಿ', useSuggested: ' ಅಥವಾ ಕಂತಿಗೆ {{amount}} ಬಳಸಿ ({{n}} ಕಂತುಗಳು, {{date}} ರೊಳಗೆ ಮುಗಿಯುತ್ತದೆ)',
    },
  },
  loansPast: {
    noneDue: 'ಇನ್ನೂ ಯಾವುದೇ ಕಂತು ಬಾಕಿಯಾಗಿಲ್ಲ — ಮೊದಲನೆಯದು {{date}} ರಂದು. ಗುರುತಿಸಲು ಏನೂ ಇಲ್ಲ.', modeDates: 'ಪಾವತಿಸಿದ ದಿನಗಳನ್ನು ಆರಿಸಿ', modeLump: 'ಒಂದೇ ಬಾರಿಗೆ ಪಾವತಿಸಲಾಗಿದೆ',
    lumpAmount: 'ಎಷ್ಟು ಪಾವತಿಸಲಾಗಿದೆ (₹)', lumpDate: 'ಯಾವ ದಿನಾಂಕದಂದು', lumpHelp: 'ಮೊದಲು ಆ ದಿನ, ನಂತರ ಅತ್ಯಂತ ಹಳೆಯ ಬಾಕಿ ದಿನಗಳು ಪಾವತಿಯಾಗುತ್ತವೆ.', time: 'ಸಮಯ',
    helpLoanOnly: 'ಹಳೆಯ ಪಾವತಿಗಳು ಈ ಸಾಲವನ್ನು ಮಾತ್ರ ಕಡಿಮೆ ಮಾಡುತ್ತವೆ. ನಿಮ್ಮ ಖರ್ಚು ಪುಸ್ತಕಗಳು ಹಾಗೆಯೇ ಇರುತ್ತವೆ. ಇಂದಿನಿಂದ ಹೊಸ ಪಾವತಿಗಳು ಎಂದಿನಂತೆ ವ್ಯವಹಾರ ಅಥವಾ ವೈಯಕ್ತಿಕಕ್ಕೆ ಹೋಗುತ್ತವೆ.',
    helpBusiness: 'ಪ್ರತಿ ಹಳೆಯ ಪಾವತಿಯನ್ನು ಅದರ ದಿನಾಂಕದಂದು ದೈನಂದಿನ ಖರ್ಚಿನಲ್ಲೂ ಬರೆಯಲಾಗುತ್ತದೆ.', helpPersonal: 'ಪ್ರತಿ ಹಳೆಯ ಪಾವತಿಯನ್ನು ಅದರ ದಿನಾಂಕದಂದು ವೈಯಕ್ತಿಕ ಖರ್ಚಿನಲ್ಲೂ ಬರೆಯಲಾಗುತ್ತದೆ (ಇಂಟರ್ನೆಟ್ ಬೇಕು).',
  },
};

addTranslations({ en, hi, kn });
