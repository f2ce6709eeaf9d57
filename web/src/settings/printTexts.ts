// Texts of the Print Templates tab's gallery and hand-over panel.
import { addTranslations } from '../core/i18n';

const en = {
  printSettings: {
    editTip: 'Double-tap to edit settings',
    handoverTitle: 'Customer handover',
    ownerOnly: 'Only the owner can change the customer handover.',
    signatureRequired: 'Customer signature required — {{kind}}',
    kind: { sales: 'Sales', service: 'Service', wholesale: 'Wholesale', estimate: 'Estimate' },
    acknowledgment: 'Customer acknowledgment (optional)',
    ackPlaceholder: 'Leave blank to omit acknowledgment text',
    conditionLabel: 'Condition at drop-off label',
    checklist: 'Items given (checklist)',
    checklistHint: 'Appears on Service receipts. Customer confirms accessories given (e.g. Charger, Battery).',
    noItems: 'No checklist items configured.',
    loadRecommended: 'Load recommended items',
    itemLabel: 'Checklist item {{n}}',
    moveUp: 'Move item {{n}} up',
    moveDown: 'Move item {{n}} down',
    removeItem: 'Remove item {{n}}',
    addItem: 'Add item',
    resetDefaults: 'Reset defaults',
    handoverSaved: 'Customer handover saved',
    handoverFailed: 'Could not save the customer handover. Try again.',
  },
};

const hi = {
  printSettings: {
    editTip: 'सेटिंग्स बदलने के लिए दो बार टैप करें',
    handoverTitle: 'ग्राहक हैंडओवर',
    ownerOnly: 'ग्राहक हैंडओवर केवल मालिक बदल सकते हैं।',
    signatureRequired: 'ग्राहक के हस्ताक्षर ज़रूरी — {{kind}}',
    kind: { sales: 'बिक्री', service: 'सर्विस', wholesale: 'थोक', estimate: 'एस्टिमेट' },
    acknowledgment: 'ग्राहक की स्वीकृति (वैकल्पिक)',
    ackPlaceholder: 'स्वीकृति का पाठ न छापना हो तो खाली छोड़ें',
    conditionLabel: 'जमा करते समय हालत का लेबल',
    checklist: 'दी गई चीज़ें (चेकलिस्ट)',
    checklistHint: 'सर्विस रसीदों पर छपती है। ग्राहक दी गई एक्सेसरीज़ की पुष्टि करता है (जैसे चार्जर, बैटरी)।',
    noItems: 'कोई चेकलिस्ट आइटम सेट नहीं है।',
    loadRecommended: 'सुझाए गए आइटम लोड करें',
    itemLabel: 'चेकलिस्ट आइटम {{n}}',
    moveUp: 'आइटम {{n}} ऊपर ले जाएँ',
    moveDown: 'आइटम {{n}} नीचे ले जाएँ',
    removeItem: 'आइटम {{n}} हटाएँ',
    addItem: 'आइटम जोड़ें',
    resetDefaults: 'डिफ़ॉल्ट पर लौटाएँ',
    handoverSaved: 'ग्राहक हैंडओवर सेव हुआ',
    handoverFailed: 'ग्राहक हैंडओवर सेव नहीं हो सका। फिर कोशिश करें।',
  },
};

const kn = {
  printSettings: {
    editTip: 'ಸೆಟ್ಟಿಂಗ್‌ಗಳನ್ನು ಬದಲಿಸಲು ಎರಡು ಬಾರಿ ಟ್ಯಾಪ್ ಮಾಡಿ',
    handoverTitle: 'ಗ್ರಾಹಕ ಹಸ್ತಾಂತರ',
    ownerOnly: 'ಗ್ರಾಹಕ ಹಸ್ತಾಂತರವನ್ನು ಮಾಲೀಕರು ಮಾತ್ರ ಬದಲಿಸಬಹುದು.',
    signatureRequired: 'ಗ್ರಾಹಕರ ಸಹಿ ಅಗತ್ಯ — {{kind}}',
    kind: { sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ', wholesale: 'ಸಗಟು', estimate: 'ಅಂದಾಜು' },
    acknowledgment: 'ಗ್ರಾಹಕರ ಒಪ್ಪಿಗೆ (ಐಚ್ಛಿಕ)',
    ackPlaceholder: 'ಒಪ್ಪಿಗೆ ಪಠ್ಯ ಬೇಡವಾದರೆ ಖಾಲಿ ಬಿಡಿ',
    conditionLabel: 'ಒಪ್ಪಿಸುವಾಗಿನ ಸ್ಥಿತಿಯ ಲೇಬಲ್',
    checklist: 'ನೀಡಿದ ವಸ್ತುಗಳು (ಚೆಕ್‌ಲಿಸ್ಟ್)',
    checklistHint: 'ಸೇವಾ ರಸೀದಿಗಳಲ್ಲಿ ಬರುತ್ತದೆ. ಗ್ರಾಹಕರು ನೀಡಿದ ಪರಿಕರಗಳನ್ನು ಖಚಿತಪಡಿಸುತ್ತಾರೆ (ಉದಾ. ಚಾರ್ಜರ್, ಬ್ಯಾಟರಿ).',
    noItems: 'ಯಾವುದೇ ಚೆಕ್‌ಲಿಸ್ಟ್ ಐಟಂ ಹೊಂದಿಸಿಲ್ಲ.',
    loadRecommended: 'ಶಿಫಾರಸು ಮಾಡಿದ ಐಟಂಗಳನ್ನು ತನ್ನಿ',
    itemLabel: 'ಚೆಕ್‌ಲಿಸ್ಟ್ ಐಟಂ {{n}}',
    moveUp: 'ಐಟಂ {{n}} ಮೇಲೆ ಸರಿಸಿ',
    moveDown: 'ಐಟಂ {{n}} ಕೆಳಗೆ ಸರಿಸಿ',
    removeItem: 'ಐಟಂ {{n}} ತೆಗೆದುಹಾಕಿ',
    addItem: 'ಐಟಂ ಸೇರಿಸಿ',
    resetDefaults: 'ಡೀಫಾಲ್ಟ್‌ಗೆ ಮರಳಿಸಿ',
    handoverSaved: 'ಗ್ರಾಹಕ ಹಸ್ತಾಂತರ ಉಳಿಸಲಾಗಿದೆ',
    handoverFailed: 'ಗ್ರಾಹಕ ಹಸ್ತಾಂತರ ಉಳಿಸಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
  },
};

addTranslations({ en, hi, kn });
