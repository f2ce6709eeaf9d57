// Labels of the category manager, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  productCategories: {
    title: 'Manage Categories', subtitle: 'Rename or delete existing categories', categories: 'Categories', subCategories: 'Sub Categories',
    searchIn: 'Search {{list}}...', addHint: 'To add a new category, type it in the product form.', noItems: 'No items found', items: '{{n}} items',
    rename: 'Rename', delete: 'Delete', newName: 'New name for {{name}}', saveName: 'Save name', cancel: 'Cancel', noProducts: 'No products',
    selectAll: 'Select all ({{n}})', moveTo: 'Move {{n}} selected to:', moveTarget: 'Move to', move: 'Move', manage: 'Manage Categories',
  },
};

const hi = {
  productCategories: {
    title: 'श्रेणियाँ प्रबंधित करें', subtitle: 'मौजूदा श्रेणियों का नाम बदलें या हटाएं', categories: 'श्रेणियाँ', subCategories: 'उप श्रेणियाँ',
    searchIn: '{{list}} खोजें...', addHint: 'नई श्रेणी जोड़ने के लिए उसे उत्पाद फ़ॉर्म में लिखें।', noItems: 'कोई आइटम नहीं मिला', items: '{{n}} आइटम',
    rename: 'नाम बदलें', delete: 'हटाएं', newName: '{{name}} का नया नाम', saveName: 'नाम सहेजें', cancel: 'रद्द करें', noProducts: 'कोई उत्पाद नहीं',
    selectAll: 'सभी चुनें ({{n}})', moveTo: '{{n}} चुने हुए को यहाँ ले जाएं:', moveTarget: 'यहाँ ले जाएं', move: 'ले जाएं', manage: 'श्रेणियाँ प्रबंधित करें',
  },
};

const kn = {
  productCategories: {
    title: 'ವರ್ಗಗಳನ್ನು ನಿರ್ವಹಿಸಿ', subtitle: 'ಇರುವ ವರ್ಗಗಳ ಹೆಸರು ಬದಲಿಸಿ ಅಥವಾ ಅಳಿಸಿ', categories: 'ವರ್ಗಗಳು', subCategories: 'ಉಪ ವರ್ಗಗಳು',
    searchIn: '{{list}} ಹುಡುಕಿ...', addHint: 'ಹೊಸ ವರ್ಗ ಸೇರಿಸಲು ಅದನ್ನು ಉತ್ಪನ್ನ ಫಾರ್ಮ್‌ನಲ್ಲಿ ಬರೆಯಿರಿ.', noItems: 'ಯಾವುದೇ ಐಟಂ ಸಿಗಲಿಲ್ಲ', items: '{{n}} ಐಟಂಗಳು',
    rename: 'ಹೆಸರು ಬದಲಿಸಿ', delete: 'ಅಳಿಸಿ', newName: '{{name}} ಗೆ ಹೊಸ ಹೆಸರು', saveName: 'ಹೆಸರು ಉಳಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', noProducts: 'ಉತ್ಪನ್ನಗಳಿಲ್ಲ',
    selectAll: 'ಎಲ್ಲವನ್ನೂ ಆಯ್ಕೆಮಾಡಿ ({{n}})', moveTo: 'ಆಯ್ಕೆಮಾಡಿದ {{n}} ಅನ್ನು ಇಲ್ಲಿಗೆ ಸರಿಸಿ:', moveTarget: 'ಇಲ್ಲಿಗೆ ಸರಿಸಿ', move: 'ಸರಿಸಿ', manage: 'ವರ್ಗಗಳನ್ನು ನಿರ್ವಹಿಸಿ',
  },
};

addTranslations({ en, hi, kn });
