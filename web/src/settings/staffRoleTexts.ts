// Texts of a staff login's role and rights.
import { addTranslations } from '../core/i18n';

const en = {
  staffRole: {
    role: 'Role', ownersOnlyAdd: 'Only owners can add users',
    screens: 'What this login may do',
    roles: { cashier: 'Cashier (billing and touch POS)', staff: 'Staff (view only)', custom: 'Custom' },
    keys: {
      invoicesCreate: 'Make bills', posAccess: 'Touch POS', invoicesView: 'See bills', invoicesEdit: 'Edit bills',
      posProcessReturns: 'Take returns', customersView: 'See customers', customersCreate: 'Add customers',
      productsView: 'See products', productsCreate: 'Add products', productsEdit: 'Edit products',
      purchaseInvoicesView: 'Purchase bills', expensesView: 'Expenses', reportsView: 'Reports', systemSettings: 'Settings',
    },
  },
};

const hi = {
  staffRole: {
    role: 'भूमिका', ownersOnlyAdd: 'केवल मालिक उपयोगकर्ता जोड़ सकते हैं',
    screens: 'यह लॉगिन क्या कर सकता है',
    roles: { cashier: 'कैशियर (बिलिंग और टच POS)', staff: 'स्टाफ़ (केवल देखें)', custom: 'अपनी पसंद' },
    keys: {
      invoicesCreate: 'बिल बनाना', posAccess: 'टच POS', invoicesView: 'बिल देखना', invoicesEdit: 'बिल बदलना',
      posProcessReturns: 'वापसी लेना', customersView: 'ग्राहक देखना', customersCreate: 'ग्राहक जोड़ना',
      productsView: 'उत्पाद देखना', productsCreate: 'उत्पाद जोड़ना', productsEdit: 'उत्पाद बदलना',
      purchaseInvoicesView: 'खरीद बिल', expensesView: 'खर्च', reportsView: 'रिपोर्ट', systemSettings: 'सेटिंग्स',
    },
  },
};

const kn = {
  staffRole: {
    role: 'ಪಾತ್ರ', ownersOnlyAdd: 'ಮಾಲೀಕರು ಮಾತ್ರ ಬಳಕೆದಾರರನ್ನು ಸೇರಿಸಬಹುದು',
    screens: 'ಈ ಲಾಗಿನ್ ಏನು ಮಾಡಬಹುದು',
    roles: { cashier: 'ಕ್ಯಾಷಿಯರ್ (ಬಿಲ್ಲಿಂಗ್ ಮತ್ತು ಟಚ್ POS)', staff: 'ಸಿಬ್ಬಂದಿ (ನೋಡಲು ಮಾತ್ರ)', custom: 'ಸ್ವಂತ ಆಯ್ಕೆ' },
    keys: {
      invoicesCreate: 'ಬಿಲ್ ಮಾಡುವುದು', posAccess: 'ಟಚ್ POS', invoicesView: 'ಬಿಲ್‌ಗಳನ್ನು ನೋಡುವುದು', invoicesEdit: 'ಬಿಲ್ ಬದಲಿಸುವುದು',
      posProcessReturns: 'ವಾಪಸಾತಿ ಪಡೆಯುವುದು', customersView: 'ಗ್ರಾಹಕರನ್ನು ನೋಡುವುದು', customersCreate: 'ಗ್ರಾಹಕರನ್ನು ಸೇರಿಸುವುದು',
      productsView: 'ಉತ್ಪನ್ನಗಳನ್ನು ನೋಡುವುದು', productsCreate: 'ಉತ್ಪನ್ನ ಸೇರಿಸುವುದು', productsEdit: 'ಉತ್ಪನ್ನ ಬದಲಿಸುವುದು',
      purchaseInvoicesView: 'ಖರೀದಿ ಬಿಲ್‌ಗಳು', expensesView: 'ಖರ್ಚುಗಳು', reportsView: 'ವರದಿಗಳು', systemSettings: 'ಸೆಟ್ಟಿಂಗ್‌ಗಳು',
    },
  },
};

addTranslations({ en, hi, kn });
