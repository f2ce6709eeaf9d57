// Labels of the stock import dialog of a purchase bill, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  stockImport: {
    title: 'Add Stock from Invoice', allIn: 'All Stock from this Bill is in Inventory!',
    allInText: 'All {{n}} items have already been imported into your catalog with zero double-counting. Stock and supplier payouts are 100% reconciled.',
    verified: 'Verified Invoice Items ({{n}})', inCatalog: 'In Catalog', openInventory: 'Open Inventory', close: 'Close', analysis: 'Intelligent Stock Analysis',
    both: 'Detected {{v}} items with size/colour attributes and {{n}} standard items. Allocate variations or use 1-click Quick Import below.',
    onlyVariable: 'Detected size/colour attributes across all {{v}} pending items. Allocating directly to Variable Products is recommended.',
    onlyNormal: 'All {{n}} pending items are standard products. You can Quick Import in 1 click or use Bulk Manager.',
    quick: '1-Click Quick Import ({{n}} Pending)', quickHint: 'Add directly to inventory with 25% margin. Zero double payments guaranteed.',
    bulk: 'Bulk Stock Manager', bulkHint: 'Spreadsheet grid to customize margins, barcodes, and review all {{n}} normal items together.', recommended: 'Recommended',
    preview: 'Bill Items Preview ({{n}})', normal: 'Normal', inStock: 'In Stock', quickAdd: 'Quick Add', nothing: 'No pending items to import',
    imported: '✅ Successfully imported {{count}} items into inventory!', added: '✅ Added “{{name}}” to inventory!', failed: 'Failed to quick import items', addFailed: 'Failed to add item',
    filterAll: 'All', filterPending: 'Pending', filterAdded: 'Added',
  },
};
const hi = {
  stockImport: {
    title: 'बिल से स्टॉक जोड़ें', allIn: 'इस बिल का पूरा स्टॉक इन्वेंटरी में है!',
    allInText: 'सभी {{n}} वस्तुएँ बिना दोहराव के आपके कैटलॉग में आ चुकी हैं। स्टॉक और सप्लायर भुगतान का पूरा मिलान है।',
    verified: 'जाँची गई बिल वस्तुएँ ({{n}})', inCatalog: 'कैटलॉग में', openInventory: 'इन्वेंटरी खोलें', close: 'बंद करें', analysis: 'स्मार्ट स्टॉक विश्लेषण',
    both: 'साइज़/रंग वाली {{v}} वस्तुएँ और {{n}} सामान्य वस्तुएँ मिलीं। वेरिएंट बाँटें या नीचे 1-क्लिक क्विक इम्पोर्ट करें।',
    onlyVariable: 'सभी {{v}} बाकी वस्तुओं में साइज़/रंग मिले। सीधे वेरिएंट उत्पादों में बाँटना अच्छा रहेगा।',
    onlyNormal: 'सभी {{n}} बाकी वस्तुएँ सामान्य उत्पाद हैं। आप 1 क्लिक में क्विक इम्पोर्ट या बल्क मैनेजर इस्तेमाल कर सकते हैं।',
    quick: '1-क्लिक क्विक इम्पोर्ट ({{n}} बाकी)', quickHint: '25% मार्जिन के साथ सीधे इन्वेंटरी में जोड़ें। दोहरा भुगतान नहीं होगा।',
    bulk: 'बल्क स्टॉक मैनेजर', bulkHint: 'मार्जिन, बारकोड बदलने और सभी {{n}} सामान्य वस्तुएँ एक साथ देखने के लिए स्प्रेडशीट ग्रिड।', recommended: 'सुझाया गया',
    preview: 'बिल वस्तुओं की झलक ({{n}})', normal: 'सामान्य', inStock: 'स्टॉक में', quickAdd: 'क्विक जोड़ें', nothing: 'इम्पोर्ट के लिए कोई बाकी वस्तु नहीं',
    imported: '✅ {{count}} वस्तुएँ इन्वेंटरी में आ गईं!', added: '✅ “{{name}}” इन्वेंटरी में जोड़ी गई!', failed: 'क्विक इम्पोर्ट नहीं हो सका', addFailed: 'वस्तु नहीं जुड़ सकी',
    filterAll: 'सभी', filterPending: 'बाकी', filterAdded: 'जोड़ी गई',
  },
};
const kn = {
  stockImport: {
    title: 'ಬಿಲ್‌ನಿಂದ ಸ್ಟಾಕ್ ಸೇರಿಸಿ', allIn: 'ಈ ಬಿಲ್‌ನ ಎಲ್ಲ ಸ್ಟಾಕ್ ಇನ್ವೆಂಟರಿಯಲ್ಲಿದೆ!',
    allInText: 'ಎಲ್ಲ {{n}} ವಸ್ತುಗಳು ಎರಡು ಬಾರಿ ಎಣಿಕೆ ಇಲ್ಲದೆ ನಿಮ್ಮ ಕ್ಯಾಟಲಾಗ್‌ಗೆ ಬಂದಿವೆ. ಸ್ಟಾಕ್ ಮತ್ತು ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳು ಪೂರ್ಣವಾಗಿ ಹೊಂದಿಕೆಯಾಗಿವೆ.',
    verified: 'ಪರಿಶೀಲಿಸಿದ ಬಿಲ್ ವಸ್ತುಗಳು ({{n}})', inCatalog: 'ಕ್ಯಾಟಲಾಗ್‌ನಲ್ಲಿ', openInventory: 'ಇನ್ವೆಂಟರಿ ತೆರೆಯಿರಿ', close: 'ಮುಚ್ಚಿ', analysis: 'ಜಾಣ ಸ್ಟಾಕ್ ವಿಶ್ಲೇಷಣೆ',
    both: 'ಗಾತ್ರ/ಬಣ್ಣ ಇರುವ {{v}} ವಸ್ತುಗಳು ಮತ್ತು {{n}} ಸಾಮಾನ್ಯ ವಸ್ತುಗಳು ಸಿಕ್ಕಿವೆ. ವೇರಿಯಂಟ್‌ಗಳಿಗೆ ಹಂಚಿ ಅಥವಾ ಕೆಳಗಿನ 1-ಕ್ಲಿಕ್ ಕ್ವಿಕ್ ಇಂಪೋರ್ಟ್ ಬಳಸಿ.',
    onlyVariable: 'ಬಾಕಿ ಇರುವ ಎಲ್ಲ {{v}} ವಸ್ತುಗಳಲ್ಲಿ ಗಾತ್ರ/ಬಣ್ಣ ಸಿಕ್ಕಿದೆ. ನೇರವಾಗಿ ವೇರಿಯಂಟ್ ಉತ್ಪನ್ನಗಳಿಗೆ ಹಂಚುವುದು ಒಳ್ಳೆಯದು.',
    onlyNormal: 'ಬಾಕಿ ಇರುವ ಎಲ್ಲ {{n}} ವಸ್ತುಗಳು ಸಾಮಾನ್ಯ ಉತ್ಪನ್ನಗಳು. 1 ಕ್ಲಿಕ್‌ನಲ್ಲಿ ಕ್ವಿಕ್ ಇಂಪೋರ್ಟ್ ಅಥವಾ ಬಲ್ಕ್ ಮ್ಯಾನೇಜರ್ ಬಳಸಬಹುದು.',
    quick: '1-ಕ್ಲಿಕ್ ಕ್ವಿಕ್ ಇಂಪೋರ್ಟ್ ({{n}} ಬಾಕಿ)', quickHint: '25% ಮಾರ್ಜಿನ್‌ನೊಂದಿಗೆ ನೇರವಾಗಿ ಇನ್ವೆಂಟರಿಗೆ ಸೇರಿಸಿ. ಎರಡು ಬಾರಿ ಪಾವತಿ ಇಲ್ಲ.',
    bulk: 'ಬಲ್ಕ್ ಸ್ಟಾಕ್ ಮ್ಯಾನೇಜರ್', bulkHint: 'ಮಾರ್ಜಿನ್, ಬಾರ್‌ಕೋಡ್ ಬದಲಿಸಲು ಮತ್ತು ಎಲ್ಲ {{n}} ಸಾಮಾನ್ಯ ವಸ್ತುಗಳನ್ನು ಒಟ್ಟಿಗೆ ನೋಡಲು ಸ್ಪ್ರೆಡ್‌ಶೀಟ್ ಗ್ರಿಡ್.', recommended: 'ಶಿಫಾರಸು',
    preview: 'ಬಿಲ್ ವಸ್ತುಗಳ ಮುನ್ನೋಟ ({{n}})', normal: 'ಸಾಮಾನ್ಯ', inStock: 'ಸ್ಟಾಕ್‌ನಲ್ಲಿ', quickAdd: 'ಕ್ವಿಕ್ ಸೇರಿಸಿ', nothing: 'ಇಂಪೋರ್ಟ್ ಮಾಡಲು ಬಾಕಿ ವಸ್ತುಗಳಿಲ್ಲ',
    imported: '✅ {{count}} ವಸ್ತುಗಳು ಇನ್ವೆಂಟರಿಗೆ ಬಂದವು!', added: '✅ “{{name}}” ಇನ್ವೆಂಟರಿಗೆ ಸೇರಿತು!', failed: 'ಕ್ವಿಕ್ ಇಂಪೋರ್ಟ್ ವಿಫಲವಾಯಿತು', addFailed: 'ವಸ್ತು ಸೇರಿಸಲು ಆಗಲಿಲ್ಲ',
    filterAll: 'ಎಲ್ಲ', filterPending: 'ಬಾಕಿ', filterAdded: 'ಸೇರಿಸಿದವು',
  },
};

addTranslations({ en, hi, kn });
