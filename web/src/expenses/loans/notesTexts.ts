// The notes tab's filters, badges, reminder actions and checklist labels, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  notesPanel: {
    tabs: { all: 'All', overdue: 'Overdue', today: 'Today', upcoming: 'Upcoming', pinned: 'Pinned', done: 'Done' },
    badgeOverdue: 'Overdue', badgeToday: 'Due Today', badgeTomorrow: 'Due Tomorrow', badgeSet: 'Reminder Set', badgeDone: 'Done',
    reminderToday: 'Today', reminderTomorrow: 'Tomorrow', repeat: 'Repeat', repeatHelp: 'When you tap Done, the next date is set by itself.',
    repeats: { none: 'Does not repeat', daily: 'Every day', weekly: 'Every week', monthly: 'Every month', yearly: 'Every year' },
    pin: 'Pin to top', makeChecklist: 'Make checklist', checklistProgress: '{{done}} of {{total}} done', noDescription: 'No description',
    markDone: 'Done', undo: 'Undo', snooze: 'Snooze', snoozeHour: 'In 1 hour', snoozeTomorrow: 'Tomorrow 10 am', snoozeWeek: 'Next week',
    pinAction: 'Pin', unpin: 'Unpin', doneToast: 'Marked done', nextToast: 'Done — next reminder {{date}}', snoozeToast: 'Reminder moved to {{date}}',
    reminderHelp: 'Shows in the alert badge and dashboard when due.',
    msg: { changeFailed: 'Could not save the change' },
  },
};

const hi = {
  notesPanel: {
    tabs: { all: 'सभी', overdue: 'समय निकला', today: 'आज', upcoming: 'आने वाले', pinned: 'पिन किए', done: 'पूरे' },
    badgeOverdue: 'समय निकला', badgeToday: 'आज देय', badgeTomorrow: 'कल देय', badgeSet: 'रिमाइंडर लगा', badgeDone: 'पूरा',
    reminderToday: 'आज', reminderTomorrow: 'कल', repeat: 'दोहराएँ', repeatHelp: 'पूरा दबाने पर अगली तारीख अपने आप लग जाती है।',
    repeats: { none: 'नहीं दोहराता', daily: 'हर दिन', weekly: 'हर हफ़्ते', monthly: 'हर महीने', yearly: 'हर साल' },
    pin: 'ऊपर पिन करें', makeChecklist: 'चेकलिस्ट बनाएँ', checklistProgress: '{{total}} में से {{done}} पूरे', noDescription: 'कोई विवरण नहीं',
    markDone: 'पूरा', undo: 'वापस', snooze: 'बाद में', snoozeHour: '1 घंटे में', snoozeTomorrow: 'कल सुबह 10 बजे', snoozeWeek: 'अगले हफ़्ते',
    pinAction: 'पिन', unpin: 'पिन हटाएँ', doneToast: 'पूरा किया', nextToast: 'पूरा — अगला रिमाइंडर {{date}}', snoozeToast: 'रिमाइंडर {{date}} पर गया',
    reminderHelp: 'देय होने पर अलर्ट बैज और डैशबोर्ड में दिखता है।',
    msg: { changeFailed: 'बदलाव सहेजा नहीं जा सका' },
  },
};

const kn = {
  notesPanel: {
    tabs: { all: 'ಎಲ್ಲಾ', overdue: 'ಮೀರಿದೆ', today: 'ಇಂದು', upcoming: 'ಮುಂಬರುವ', pinned: 'ಪಿನ್ ಮಾಡಿದ', done: 'ಮುಗಿದ' },
    badgeOverdue: 'ಮೀರಿದೆ', badgeToday: 'ಇಂದು ಬಾಕಿ', badgeTomorrow: 'ನಾಳೆ ಬಾಕಿ', badgeSet: 'ಜ್ಞಾಪನೆ ಇದೆ', badgeDone: 'ಮುಗಿದಿದೆ',
    reminderToday: 'ಇಂದು', reminderTomorrow: 'ನಾಳೆ', repeat: 'ಪುನರಾವರ್ತನೆ', repeatHelp: 'ಮುಗಿದಿದೆ ಒತ್ತಿದಾಗ ಮುಂದಿನ ದಿನಾಂಕ ತಾನಾಗಿ ಬರುತ್ತದೆ.',
    repeats: { none: 'ಪುನರಾವರ್ತನೆ ಇಲ್ಲ', daily: 'ಪ್ರತಿದಿನ', weekly: 'ಪ್ರತಿ ವಾರ', monthly: 'ಪ್ರತಿ ತಿಂಗಳು', yearly: 'ಪ್ರತಿ ವರ್ಷ' },
    pin: 'ಮೇಲೆ ಪಿನ್ ಮಾಡಿ', makeChecklist: 'ಪರಿಶೀಲನಾ ಪಟ್ಟಿ ಮಾಡಿ', checklistProgress: '{{total}} ರಲ್ಲಿ {{done}} ಮುಗಿದಿದೆ', noDescription: 'ವಿವರಣೆ ಇಲ್ಲ',
    markDone: 'ಮುಗಿದಿದೆ', undo: 'ರದ್ದು', snooze: 'ಮುಂದೂಡಿ', snoozeHour: '1 ಗಂಟೆಯಲ್ಲಿ', snoozeTomorrow: 'ನಾಳೆ ಬೆಳಿಗ್ಗೆ 10', snoozeWeek: 'ಮುಂದಿನ ವಾರ',
    pinAction: 'ಪಿನ್', unpin: 'ಪಿನ್ ತೆಗೆ', doneToast: 'ಮುಗಿದಿದೆ ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ', nextToast: 'ಮುಗಿದಿದೆ — ಮುಂದಿನ ಜ್ಞಾಪನೆ {{date}}', snoozeToast: 'ಜ್ಞಾಪನೆ {{date}} ಗೆ ಸರಿಸಲಾಗಿದೆ',
    reminderHelp: 'ಬಾಕಿಯಾದಾಗ ಎಚ್ಚರಿಕೆ ಬ್ಯಾಡ್ಜ್ ಮತ್ತು ಡ್ಯಾಶ್‌ಬೋರ್ಡ್‌ನಲ್ಲಿ ಕಾಣುತ್ತದೆ.',
    msg: { changeFailed: 'ಬದಲಾವಣೆ ಉಳಿಸಲಾಗಲಿಲ್ಲ' },
  },
};

addTranslations({ en, hi, kn });
