// The notes tab's filters, badges, reminder actions and checklist labels, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  notesPanel: {
    call: 'Call', toldOn: 'Told on {{date}}', editRequest: 'Edit Customer Request', unlink: 'Remove link', saveChanges: 'Save changes', inStock: 'In stock: {{qty}}', suggestions: 'Products in your list',
    tabs: { all: 'All', overdue: 'Overdue', today: 'Today', upcoming: 'Upcoming', pinned: 'Pinned', done: 'Done' },
    badgeOverdue: 'Overdue', badgeToday: 'Due Today', badgeTomorrow: 'Due Tomorrow', badgeSet: 'Reminder Set', badgeDone: 'Done',
    reminderToday: 'Today', reminderTomorrow: 'Tomorrow', repeat: 'Repeat', repeatHelp: 'When you tap Done, the next date is set by itself.',
    repeats: { none: 'Does not repeat', daily: 'Every day', weekly: 'Every week', monthly: 'Every month', yearly: 'Every year' },
    pin: 'Pin to top', makeChecklist: 'Make checklist', checklistProgress: '{{done}} of {{total}} done', noDescription: 'No description',
    markDone: 'Done', undo: 'Undo', snooze: 'Snooze', snoozeHour: 'In 1 hour', snoozeTomorrow: 'Tomorrow 10 am', snoozeWeek: 'Next week',
    pinAction: 'Pin', unpin: 'Unpin', doneToast: 'Marked done', nextToast: 'Done — next reminder {{date}}', snoozeToast: 'Reminder moved to {{date}}',
    tabRequests: 'Customer Requests', filterOpen: 'Open', filterClosed: 'Closed', addFirstRequest: '+ Add Customer Request', newRequest: 'New Customer Request',
    noRequests: "No customer requests yet. When a customer asks for something you don't have, write it here and tell them when it arrives.",
    arrivedAlert: 'Stock came in — tell these customers', mostAsked: 'Most asked', customersWaiting: '{{count}} waiting', advanceLine: 'Advance {{amount}}',
    status: { waiting: 'Waiting', arrived: 'Arrived', informed: 'Informed', collected: 'Collected', cancelled: 'Cancelled' },
    tellCustomer: 'Tell on WhatsApp', markArrived: 'Mark arrived', markCollected: 'Collected', cancelRequest: 'Cancel', reopen: 'Reopen',
    customerName: 'Customer name *', itemWanted: 'Item wanted *', qty: 'Quantity / details', advance: 'Advance paid (₹)', phone: 'Phone (WhatsApp)',
    scopeLabel: 'Sales or Service *', scopeSales: 'Sales', scopeService: 'Service', needPhone: 'Add a phone number to this request first',
    reminderHelp: 'Shows in the alert badge and dashboard when due.',
    msg: { changeFailed: 'Could not save the change' },
  },
};

const hi = {
  notesPanel: {
    call: 'कॉल करें', toldOn: '{{date}} को बताया', editRequest: 'ग्राहक अनुरोध बदलें', unlink: 'लिंक हटाएँ', saveChanges: 'बदलाव सहेजें', inStock: 'स्टॉक में: {{qty}}', suggestions: 'आपकी सूची के उत्पाद',
    tabs: { all: 'सभी', overdue: 'समय निकला', today: 'आज', upcoming: 'आने वाले', pinned: 'पिन किए', done: 'पूरे' },
    badgeOverdue: 'समय निकला', badgeToday: 'आज देय', badgeTomorrow: 'कल देय', badgeSet: 'रिमाइंडर लगा', badgeDone: 'पूरा',
    reminderToday: 'आज', reminderTomorrow: 'कल', repeat: 'दोहराएँ', repeatHelp: 'पूरा दबाने पर अगली तारीख अपने आप लग जाती है।',
    repeats: { none: 'नहीं दोहराता', daily: 'हर दिन', weekly: 'हर हफ़्ते', monthly: 'हर महीने', yearly: 'हर साल' },
    pin: 'ऊपर पिन करें', makeChecklist: 'चेकलिस्ट बनाएँ', checklistProgress: '{{total}} में से {{done}} पूरे', noDescription: 'कोई विवरण नहीं',
    markDone: 'पूरा', undo: 'वापस', snooze: 'बाद में', snoozeHour: '1 घंटे में', snoozeTomorrow: 'कल सुबह 10 बजे', snoozeWeek: 'अगले हफ़्ते',
    pinAction: 'पिन', unpin: 'पिन हटाएँ', doneToast: 'पूरा किया', nextToast: 'पूरा — अगला रिमाइंडर {{date}}', snoozeToast: 'रिमाइंडर {{date}} पर गया',
    tabRequests: 'ग्राहक माँग', filterOpen: 'खुले', filterClosed: 'बंद', addFirstRequest: '+ ग्राहक माँग जोड़ें', newRequest: 'नई ग्राहक माँग',
    noRequests: 'अभी कोई ग्राहक माँग नहीं। जब ग्राहक कुछ ऐसा माँगे जो आपके पास नहीं है, यहाँ लिखें और आने पर उन्हें बताएँ।',
    arrivedAlert: 'माल आ गया — इन ग्राहकों को बताएँ', mostAsked: 'सबसे ज़्यादा माँगे', customersWaiting: '{{count}} इंतज़ार में', advanceLine: 'अग्रिम {{amount}}',
    status: { waiting: 'इंतज़ार', arrived: 'आ गया', informed: 'बताया', collected: 'ले गए', cancelled: 'रद्द' },
    tellCustomer: 'WhatsApp पर बताएँ', markArrived: 'आया चिह्नित करें', markCollected: 'ले गए', cancelRequest: 'रद्द करें', reopen: 'फिर खोलें',
    customerName: 'ग्राहक का नाम *', itemWanted: 'चाहिए सामान *', qty: 'मात्रा / विवरण', advance: 'अग्रिम दिया (₹)', phone: 'फ़ोन (WhatsApp)',
    scopeLabel: 'बिक्री या सर्विस *', scopeSales: 'बिक्री', scopeService: 'सर्विस', needPhone: 'पहले इस माँग में फ़ोन नंबर जोड़ें',
    reminderHelp: 'देय होने पर अलर्ट बैज और डैशबोर्ड में दिखता है।',
    msg: { changeFailed: 'बदलाव सहेजा नहीं जा सका' },
  },
};

const kn = {
  notesPanel: {
    call: 'ಕರೆ ಮಾಡಿ', toldOn: '{{date}} ರಂದು ತಿಳಿಸಲಾಗಿದೆ', editRequest: 'ಗ್ರಾಹಕ ವಿನಂತಿ ತಿದ್ದು', unlink: 'ಲಿಂಕ್ ತೆಗೆಯಿರಿ', saveChanges: 'ಬದಲಾವಣೆ ಉಳಿಸಿ', inStock: 'ಸ್ಟಾಕ್‌ನಲ್ಲಿ: {{qty}}', suggestions: 'ನಿಮ್ಮ ಪಟ್ಟಿಯ ಉತ್ಪನ್ನಗಳು',
    tabs: { all: 'ಎಲ್ಲಾ', overdue: 'ಮೀರಿದೆ', today: 'ಇಂದು', upcoming: 'ಮುಂಬರುವ', pinned: 'ಪಿನ್ ಮಾಡಿದ', done: 'ಮುಗಿದ' },
    badgeOverdue: 'ಮೀರಿದೆ', badgeToday: 'ಇಂದು ಬಾಕಿ', badgeTomorrow: 'ನಾಳೆ ಬಾಕಿ', badgeSet: 'ಜ್ಞಾಪನೆ ಇದೆ', badgeDone: 'ಮುಗಿದಿದೆ',
    reminderToday: 'ಇಂದು', reminderTomorrow: 'ನಾಳೆ', repeat: 'ಪುನರಾವರ್ತನೆ', repeatHelp: 'ಮುಗಿದಿದೆ ಒತ್ತಿದಾಗ ಮುಂದಿನ ದಿನಾಂಕ ತಾನಾಗಿ ಬರುತ್ತದೆ.',
    repeats: { none: 'ಪುನರಾವರ್ತನೆ ಇಲ್ಲ', daily: 'ಪ್ರತಿದಿನ', weekly: 'ಪ್ರತಿ ವಾರ', monthly: 'ಪ್ರತಿ ತಿಂಗಳು', yearly: 'ಪ್ರತಿ ವರ್ಷ' },
    pin: 'ಮೇಲೆ ಪಿನ್ ಮಾಡಿ', makeChecklist: 'ಪರಿಶೀಲನಾ ಪಟ್ಟಿ ಮಾಡಿ', checklistProgress: '{{total}} ರಲ್ಲಿ {{done}} ಮುಗಿದಿದೆ', noDescription: 'ವಿವರಣೆ ಇಲ್ಲ',
    markDone: 'ಮುಗಿದಿದೆ', undo: 'ರದ್ದು', snooze: 'ಮುಂದೂಡಿ', snoozeHour: '1 ಗಂಟೆಯಲ್ಲಿ', snoozeTomorrow: 'ನಾಳೆ ಬೆಳಿಗ್ಗೆ 10', snoozeWeek: 'ಮುಂದಿನ ವಾರ',
    pinAction: 'ಪಿನ್', unpin: 'ಪಿನ್ ತೆಗೆ', doneToast: 'ಮುಗಿದಿದೆ ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ', nextToast: 'ಮುಗಿದಿದೆ — ಮುಂದಿನ ಜ್ಞಾಪನೆ {{date}}', snoozeToast: 'ಜ್ಞಾಪನೆ {{date}} ಗೆ ಸರಿಸಲಾಗಿದೆ',
    tabRequests: 'ಗ್ರಾಹಕರ ಬೇಡಿಕೆಗಳು', filterOpen: 'ತೆರೆದ', filterClosed: 'ಮುಚ್ಚಿದ', addFirstRequest: '+ ಗ್ರಾಹಕರ ಬೇಡಿಕೆ ಸೇರಿಸಿ', newRequest: 'ಹೊಸ ಗ್ರಾಹಕರ ಬೇಡಿಕೆ',
    noRequests: 'ಇನ್ನೂ ಗ್ರಾಹಕರ ಬೇಡಿಕೆಗಳಿಲ್ಲ. ನಿಮ್ಮಲ್ಲಿ ಇಲ್ಲದ ವಸ್ತುವನ್ನು ಗ್ರಾಹಕರು ಕೇಳಿದಾಗ ಇಲ್ಲಿ ಬರೆಯಿರಿ ಮತ್ತು ಬಂದಾಗ ತಿಳಿಸಿ.',
    arrivedAlert: 'ಸ್ಟಾಕ್ ಬಂದಿದೆ — ಈ ಗ್ರಾಹಕರಿಗೆ ತಿಳಿಸಿ', mostAsked: 'ಹೆಚ್ಚು ಕೇಳಿದವು', customersWaiting: '{{count}} ಕಾಯುತ್ತಿದ್ದಾರೆ', advanceLine: 'ಮುಂಗಡ {{amount}}',
    status: { waiting: 'ಕಾಯುತ್ತಿದೆ', arrived: 'ಬಂದಿದೆ', informed: 'ತಿಳಿಸಲಾಗಿದೆ', collected: 'ತೆಗೆದುಕೊಂಡರು', cancelled: 'ರದ್ದು' },
    tellCustomer: 'WhatsApp ನಲ್ಲಿ ತಿಳಿಸಿ', markArrived: 'ಬಂದಿದೆ ಎಂದು ಗುರುತಿಸಿ', markCollected: 'ತೆಗೆದುಕೊಂಡರು', cancelRequest: 'ರದ್ದುಮಾಡಿ', reopen: 'ಮತ್ತೆ ತೆರೆಯಿರಿ',
    customerName: 'ಗ್ರಾಹಕರ ಹೆಸರು *', itemWanted: 'ಬೇಕಾದ ವಸ್ತು *', qty: 'ಪ್ರಮಾಣ / ವಿವರ', advance: 'ಮುಂಗಡ ಪಾವತಿ (₹)', phone: 'ಫೋನ್ (WhatsApp)',
    scopeLabel: 'ಮಾರಾಟ ಅಥವಾ ಸೇವೆ *', scopeSales: 'ಮಾರಾಟ', scopeService: 'ಸೇವೆ', needPhone: 'ಮೊದಲು ಈ ಬೇಡಿಕೆಗೆ ಫೋನ್ ಸಂಖ್ಯೆ ಸೇರಿಸಿ',
    reminderHelp: 'ಬಾಕಿಯಾದಾಗ ಎಚ್ಚರಿಕೆ ಬ್ಯಾಡ್ಜ್ ಮತ್ತು ಡ್ಯಾಶ್‌ಬೋರ್ಡ್‌ನಲ್ಲಿ ಕಾಣುತ್ತದೆ.',
    msg: { changeFailed: 'ಬದಲಾವಣೆ ಉಳಿಸಲಾಗಲಿಲ್ಲ' },
  },
};

addTranslations({ en, hi, kn });
