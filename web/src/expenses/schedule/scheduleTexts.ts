// A repeating due in the three languages: how many days, weeks or months it counts (plural forms),
// when the next one is, and what a payment pays.
import { addTranslations } from '../../core/i18n';

const en = {
  schedule: {
    count: {
      day_one: '{{count}} day', day_other: '{{count}} days',
      week_one: '{{count}} week', week_other: '{{count}} weeks',
      fortnight_one: '{{count}} fortnight', fortnight_other: '{{count}} fortnights',
      month_one: '{{count}} month', month_other: '{{count}} months',
      quarter_one: '{{count}} quarter', quarter_other: '{{count}} quarters',
      year_one: '{{count}} year', year_other: '{{count}} years',
      cycle_one: '{{count}} cycle', cycle_other: '{{count}} cycles',
    },
    when: {
      settled: 'Settled', endedOverdue: 'Ended · overdue {{days}}', oldestMissed: 'Oldest missed day', dueToday: 'Due today', dueTomorrow: 'Due tomorrow',
      inDays_one: 'In {{count}} day', inDays_other: 'In {{count}} days',
    },
    pay: {
      clears: 'Clears the whole balance ({{amount}}).',
      extra: 'Extra payment: lowers the balance by {{amount}}, taken off the last installments. Due dates and missed days do not change.',
      pays: 'Pays {{parts}}.', toCharges: '{{amount}} goes to charges.', nextDue: 'Next due: {{date}} ({{when}}).',
      stillMissed: 'Still missed: {{count}} {{amount}}.', noneMissed: 'No missed days left.', stillOverdue: 'Still overdue: {{amount}}.',
    },
    part: {
      today: 'today ({{date}})', todayPart: '{{amount}} of today ({{date}})', allMissed: 'all {{count}} missed',
      missed: '{{count}} missed ({{dates}})', ahead: '{{count}} ahead ({{dates}})', towards: '{{amount}} towards {{date}}',
    },
    mark: { missed: '{{text}} (missed)', ahead: '{{text}} (ahead)' },
    range: '{{from}} to {{to}}', and: '{{list}} and {{last}}', extra: 'Extra {{amount}} · {{percent}}%',
  },
};

const hi: typeof en = {
  schedule: {
    count: {
      day_one: '{{count}} दिन', day_other: '{{count}} दिन',
      week_one: '{{count}} हफ़्ता', week_other: '{{count}} हफ़्ते',
      fortnight_one: '{{count}} पखवाड़ा', fortnight_other: '{{count}} पखवाड़े',
      month_one: '{{count}} महीना', month_other: '{{count}} महीने',
      quarter_one: '{{count}} तिमाही', quarter_other: '{{count}} तिमाहियाँ',
      year_one: '{{count}} साल', year_other: '{{count}} साल',
      cycle_one: '{{count}} चक्र', cycle_other: '{{count}} चक्र',
    },
    when: {
      settled: 'चुकता', endedOverdue: 'समाप्त · {{days}} से अतिदेय', oldestMissed: 'सबसे पुराना छूटा दिन', dueToday: 'आज देय', dueTomorrow: 'कल देय',
      inDays_one: '{{count}} दिन में', inDays_other: '{{count}} दिन में',
    },
    pay: {
      clears: 'पूरा बकाया ({{amount}}) चुक जाता है।',
      extra: 'अतिरिक्त भुगतान: बकाया {{amount}} कम होता है, आख़िरी किस्तों से घटाया जाता है। देय तिथियाँ और छूटे दिन नहीं बदलते।',
      pays: '{{parts}} चुकाता है।', toCharges: '{{amount}} शुल्क में जाता है।', nextDue: 'अगली देय: {{date}} ({{when}})।',
      stillMissed: 'अब भी छूटे: {{count}} {{amount}}।', noneMissed: 'कोई छूटा दिन नहीं बचा।', stillOverdue: 'अब भी अतिदेय: {{amount}}।',
    },
    part: {
      today: 'आज ({{date}})', todayPart: 'आज ({{date}}) का {{amount}}', allMissed: 'सभी छूटे {{count}}',
      missed: 'छूटे {{count}} ({{dates}})', ahead: 'आगे के {{count}} ({{dates}})', towards: '{{date}} के लिए {{amount}}',
    },
    mark: { missed: '{{text}} (छूटा)', ahead: '{{text}} (अग्रिम)' },
    range: '{{from}} से {{to}}', and: '{{list}} और {{last}}', extra: 'अतिरिक्त {{amount}} · {{percent}}%',
  },
};

const kn: typeof en = {
  schedule: {
    count: {
      day_one: '{{count}} ದಿನ', day_other: '{{count}} ದಿನಗಳು',
      week_one: '{{count}} ವಾರ', week_other: '{{count}} ವಾರಗಳು',
      fortnight_one: '{{count}} ಪಕ್ಷ', fortnight_other: '{{count}} ಪಕ್ಷಗಳು',
      month_one: '{{count}} ತಿಂಗಳು', month_other: '{{count}} ತಿಂಗಳುಗಳು',
      quarter_one: '{{count}} ತ್ರೈಮಾಸಿಕ', quarter_other: '{{count}} ತ್ರೈಮಾಸಿಕಗಳು',
      year_one: '{{count}} ವರ್ಷ', year_other: '{{count}} ವರ್ಷಗಳು',
      cycle_one: '{{count}} ಅವಧಿ', cycle_other: '{{count}} ಅವಧಿಗಳು',
    },
    when: {
      settled: 'ತೀರಿದೆ', endedOverdue: 'ಮುಗಿದಿದೆ · {{days}} ಮೀರಿದೆ', oldestMissed: 'ಅತ್ಯಂತ ಹಳೆಯ ತಪ್ಪಿದ ದಿನ', dueToday: 'ಇಂದು ಬಾಕಿ', dueTomorrow: 'ನಾಳೆ ಬಾಕಿ',
      inDays_one: '{{count}} ದಿನದಲ್ಲಿ', inDays_other: '{{count}} ದಿನಗಳಲ್ಲಿ',
    },
    pay: {
      clears: 'ಸಂಪೂರ್ಣ ಬಾಕಿ ({{amount}}) ತೀರುತ್ತದೆ.',
      extra: 'ಹೆಚ್ಚುವರಿ ಪಾವತಿ: ಬಾಕಿ {{amount}} ಕಡಿಮೆಯಾಗುತ್ತದೆ, ಕೊನೆಯ ಕಂತುಗಳಿಂದ ಕಳೆಯಲಾಗುತ್ತದೆ. ಬಾಕಿ ದಿನಾಂಕಗಳು ಮತ್ತು ತಪ್ಪಿದ ದಿನಗಳು ಬದಲಾಗುವುದಿಲ್ಲ.',
      pays: '{{parts}} ಪಾವತಿಸುತ್ತದೆ.', toCharges: '{{amount}} ಶುಲ್ಕಗಳಿಗೆ ಹೋಗುತ್ತದೆ.', nextDue: 'ಮುಂದಿನ ಬಾಕಿ: {{date}} ({{when}}).',
      stillMissed: 'ಇನ್ನೂ ತಪ್ಪಿದೆ: {{count}} {{amount}}.', noneMissed: 'ತಪ್ಪಿದ ದಿನಗಳು ಉಳಿದಿಲ್ಲ.', stillOverdue: 'ಇನ್ನೂ ಮೀರಿದ ಬಾಕಿ: {{amount}}.',
    },
    part: {
      today: 'ಇಂದಿನದು ({{date}})', todayPart: 'ಇಂದಿನ ({{date}}) {{amount}}', allMissed: 'ತಪ್ಪಿದ ಎಲ್ಲಾ {{count}}',
      missed: 'ತಪ್ಪಿದ {{count}} ({{dates}})', ahead: 'ಮುಂಗಡ {{count}} ({{dates}})', towards: '{{date}} ಗಾಗಿ {{amount}}',
    },
    mark: { missed: '{{text}} (ತಪ್ಪಿದ)', ahead: '{{text}} (ಮುಂಗಡ)' },
    range: '{{from}} ರಿಂದ {{to}}', and: '{{list}} ಮತ್ತು {{last}}', extra: 'ಹೆಚ್ಚುವರಿ {{amount}} · {{percent}}%',
  },
};

addTranslations({ en, hi, kn });
