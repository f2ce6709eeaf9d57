// How many days, weeks or months a repeating due counts, in the three languages (plural forms).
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
  },
};

addTranslations({ en, hi, kn });
