// Texts of the dialog that takes one variant line of a bill into a variant, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  variantLine: {
    title: 'Import Variant Stock', notVariant: 'This is not a variant invoice item.', companyChanged: 'Company changed. Reopen the invoice item in its company.',
    remaining: 'Remaining: {{n}} {{unit}}', parent: 'Parent product', newParent: '+ New parent product', parentName: 'New parent name', category: 'Category',
    subCategory: 'Sub-category', shade: 'Shade code', size: 'Size', colour: 'Colour', variants: 'Variant to stock', base: '(Base Product)', exact: 'Exact',
    newVariant: '+ New variant', variantName: 'New variant name', exactFound: 'Exact match found. Update an existing variant.',
    differs: 'This variant differs from the invoice details. Saving requires confirmation.', qty: 'Quantity', buy: 'Buying price', sell: 'Selling price',
    wholesale: 'Wholesale price', party: 'Party price', min: 'Minimum stock', save: 'Add Stock', cancel: 'Cancel', split: '⚙️ Split over several variants',
    row: 'Size {{size}} · {{colour}} · Shade {{shade}} · Stock {{stock}} · Min {{min}} · ₹{{sell}} / ₹{{wholesale}} / ₹{{party}}',
    confirmTitle: 'Different variant', confirmAsk: 'Invoice details: {{line}}\nSelected variant: {{variant}}\n\nAdd this stock to the selected different variant?', confirm: 'Add stock',
    added: 'Added {{qty}} {{unit}} to {{name}}', newVariantName: 'new variant', failed: 'Could not import variant stock',
    errors: {
      qty: 'Enter a positive whole-number quantity.', prices: 'Enter valid buying and selling prices.', otherPrices: 'Enter valid wholesale and party prices.',
      company: 'Company changed. Reopen the invoice item.', store: 'Active store is required.', missing: 'Variant invoice item not found.', daily: 'Daily purchases cannot be imported here.',
      status: 'This invoice cannot be imported.', billCompany: 'Invoice company changed. Reopen the item.', otherStore: 'Invoice belongs to another store.',
      over: 'Quantity exceeds the remaining invoice quantity.', parentGone: 'Parent product is not available in this company and scope.', parentName: 'Enter a parent product name.',
      parentExists: 'This parent product already exists. Select it from the list.', attrs: 'Enter a size, colour, or shade.', variantGone: 'Selected variant is not available in this company.',
      mismatch: 'Confirm the variant mismatch before saving.', billCompanyNow: 'Invoice company changed.', alreadyImported: 'Quantity already imported. Reopen the item.', exists: 'This variant already exists. Choose Update existing variant.',
    },
  },
};
const hi = {
  variantLine: {
    title: 'वेरिएंट स्टॉक इम्पोर्ट', notVariant: 'यह वेरिएंट बिल वस्तु नहीं है।', companyChanged: 'कंपनी बदल गई। बिल वस्तु उसकी कंपनी में दोबारा खोलें।',
    remaining: 'बाकी: {{n}} {{unit}}', parent: 'मुख्य उत्पाद', newParent: '+ नया मुख्य उत्पाद', parentName: 'नए मुख्य उत्पाद का नाम', category: 'श्रेणी',
    subCategory: 'उप-श्रेणी', shade: 'शेड कोड', size: 'साइज़', colour: 'रंग', variants: 'किस वेरिएंट में स्टॉक', base: '(मुख्य उत्पाद)', exact: 'सटीक',
    newVariant: '+ नया वेरिएंट', variantName: 'नए वेरिएंट का नाम', exactFound: 'सटीक मेल मिला। मौजूदा वेरिएंट अपडेट करें।',
    differs: 'यह वेरिएंट बिल के विवरण से अलग है। सहेजने पर पुष्टि माँगी जाएगी।', qty: 'मात्रा', buy: 'खरीद मूल्य', sell: 'बिक्री मूल्य',
    wholesale: 'थोक मूल्य', party: 'पार्टी मूल्य', min: 'न्यूनतम स्टॉक', save: 'स्टॉक जोड़ें', cancel: 'रद्द करें', split: '⚙️ कई वेरिएंट में बाँटें',
    row: 'साइज़ {{size}} · {{colour}} · शेड {{shade}} · स्टॉक {{stock}} · न्यूनतम {{min}} · ₹{{sell}} / ₹{{wholesale}} / ₹{{party}}',
    confirmTitle: 'अलग वेरिएंट', confirmAsk: 'बिल विवरण: {{line}}\nचुना वेरिएंट: {{variant}}\n\nयह स्टॉक चुने गए अलग वेरिएंट में जोड़ें?', confirm: 'स्टॉक जोड़ें',
    added: '{{name}} में {{qty}} {{unit}} जोड़े', newVariantName: 'नया वेरिएंट', failed: 'वेरिएंट स्टॉक इम्पोर्ट नहीं हो सका',
    errors: {
      qty: 'मात्रा एक धनात्मक पूर्ण संख्या दर्ज करें।', prices: 'सही खरीद और बिक्री मूल्य दर्ज करें।', otherPrices: 'सही थोक और पार्टी मूल्य दर्ज करें।',
      company: 'कंपनी बदल गई। बिल वस्तु दोबारा खोलें।', store: 'सक्रिय स्टोर ज़रूरी है।', missing: 'वेरिएंट बिल वस्तु नहीं मिली।', daily: 'दैनिक खरीद यहाँ इम्पोर्ट नहीं हो सकती।',
      status: 'यह बिल इम्पोर्ट नहीं हो सकता।', billCompany: 'बिल की कंपनी बदल गई। वस्तु दोबारा खोलें।', otherStore: 'यह बिल दूसरे स्टोर का है।',
      over: 'मात्रा बिल की बाकी मात्रा से ज़्यादा है।', parentGone: 'यह मुख्य उत्पाद इस कंपनी और दायरे में उपलब्ध नहीं है।', parentName: 'मुख्य उत्पाद का नाम दर्ज करें।',
      parentExists: 'यह मुख्य उत्पाद पहले से है। सूची से चुनें।', attrs: 'साइज़, रंग या शेड दर्ज करें।', variantGone: 'चुना गया वेरिएंट इस कंपनी में उपलब्ध नहीं है।',
      mismatch: 'सहेजने से पहले वेरिएंट के अंतर की पुष्टि करें।', billCompanyNow: 'बिल की कंपनी बदल गई।', alreadyImported: 'यह मात्रा पहले ही स्टॉक में ली जा चुकी है। वस्तु दोबारा खोलें।', exists: 'यह वेरिएंट पहले से है। मौजूदा वेरिएंट अपडेट करें चुनें।',
    },
  },
};
const kn = {
  variantLine: {
    title: 'ವೇರಿಯಂಟ್ ಸ್ಟಾಕ್ ಆಮದು', notVariant: 'ಇದು ವೇರಿಯಂಟ್ ಬಿಲ್ ವಸ್ತು ಅಲ್ಲ.', companyChanged: 'ಕಂಪನಿ ಬದಲಾಗಿದೆ. ಬಿಲ್ ವಸ್ತುವನ್ನು ಅದರ ಕಂಪನಿಯಲ್ಲಿ ಮತ್ತೆ ತೆರೆಯಿರಿ.',
    remaining: 'ಬಾಕಿ: {{n}} {{unit}}', parent: 'ಮುಖ್ಯ ಉತ್ಪನ್ನ', newParent: '+ ಹೊಸ ಮುಖ್ಯ ಉತ್ಪನ್ನ', parentName: 'ಹೊಸ ಮುಖ್ಯ ಉತ್ಪನ್ನದ ಹೆಸರು', category: 'ವರ್ಗ',
    subCategory: 'ಉಪ ವರ್ಗ', shade: 'ಶೇಡ್ ಕೋಡ್', size: 'ಗಾತ್ರ', colour: 'ಬಣ್ಣ', variants: 'ಯಾವ ವೇರಿಯಂಟ್‌ಗೆ ಸ್ಟಾಕ್', base: '(ಮುಖ್ಯ ಉತ್ಪನ್ನ)', exact: 'ನಿಖರ',
    newVariant: '+ ಹೊಸ ವೇರಿಯಂಟ್', variantName: 'ಹೊಸ ವೇರಿಯಂಟ್ ಹೆಸರು', exactFound: 'ನಿಖರ ಹೊಂದಾಣಿಕೆ ಸಿಕ್ಕಿದೆ. ಇರುವ ವೇರಿಯಂಟ್ ನವೀಕರಿಸಿ.',
    differs: 'ಈ ವೇರಿಯಂಟ್ ಬಿಲ್ ವಿವರಗಳಿಗಿಂತ ಭಿನ್ನ. ಉಳಿಸುವಾಗ ದೃಢೀಕರಣ ಬೇಕು.', qty: 'ಪ್ರಮಾಣ', buy: 'ಖರೀದಿ ಬೆಲೆ', sell: 'ಮಾರಾಟ ಬೆಲೆ',
    wholesale: 'ಸಗಟು ಬೆಲೆ', party: 'ಪಾರ್ಟಿ ಬೆಲೆ', min: 'ಕನಿಷ್ಠ ಸ್ಟಾಕ್', save: 'ಸ್ಟಾಕ್ ಸೇರಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', split: '⚙️ ಹಲವು ವೇರಿಯಂಟ್‌ಗಳಿಗೆ ಹಂಚಿ',
    row: 'ಗಾತ್ರ {{size}} · {{colour}} · ಶೇಡ್ {{shade}} · ಸ್ಟಾಕ್ {{stock}} · ಕನಿಷ್ಠ {{min}} · ₹{{sell}} / ₹{{wholesale}} / ₹{{party}}',
    confirmTitle: 'ಬೇರೆ ವೇರಿಯಂಟ್', confirmAsk: 'ಬಿಲ್ ವಿವರ: {{line}}\nಆಯ್ದ ವೇರಿಯಂಟ್: {{variant}}\n\nಈ ಸ್ಟಾಕ್ ಅನ್ನು ಆಯ್ದ ಬೇರೆ ವೇರಿಯಂಟ್‌ಗೆ ಸೇರಿಸುವುದೇ?', confirm: 'ಸ್ಟಾಕ್ ಸೇರಿಸಿ',
    added: '{{name}} ಗೆ {{qty}} {{unit}} ಸೇರಿಸಲಾಗಿದೆ', newVariantName: 'ಹೊಸ ವೇರಿಯಂಟ್', failed: 'ವೇರಿಯಂಟ್ ಸ್ಟಾಕ್ ಆಮದು ಆಗಲಿಲ್ಲ',
    errors: {
      qty: 'ಧನಾತ್ಮಕ ಪೂರ್ಣ ಸಂಖ್ಯೆಯ ಪ್ರಮಾಣ ನಮೂದಿಸಿ.', prices: 'ಸರಿಯಾದ ಖರೀದಿ ಮತ್ತು ಮಾರಾಟ ಬೆಲೆ ನಮೂದಿಸಿ.', otherPrices: 'ಸರಿಯಾದ ಸಗಟು ಮತ್ತು ಪಾರ್ಟಿ ಬೆಲೆ ನಮೂದಿಸಿ.',
      company: 'ಕಂಪನಿ ಬದಲಾಗಿದೆ. ಬಿಲ್ ವಸ್ತುವನ್ನು ಮತ್ತೆ ತೆರೆಯಿರಿ.', store: 'ಸಕ್ರಿಯ ಅಂಗಡಿ ಬೇಕು.', missing: 'ವೇರಿಯಂಟ್ ಬಿಲ್ ವಸ್ತು ಸಿಗಲಿಲ್ಲ.', daily: 'ದೈನಂದಿನ ಖರೀದಿಗಳನ್ನು ಇಲ್ಲಿ ಆಮದು ಮಾಡಲಾಗದು.',
      status: 'ಈ ಬಿಲ್ ಆಮದು ಮಾಡಲಾಗದು.', billCompany: 'ಬಿಲ್‌ನ ಕಂಪನಿ ಬದಲಾಗಿದೆ. ವಸ್ತುವನ್ನು ಮತ್ತೆ ತೆರೆಯಿರಿ.', otherStore: 'ಈ ಬಿಲ್ ಬೇರೆ ಅಂಗಡಿಯದು.',
      over: 'ಪ್ರಮಾಣ ಬಿಲ್‌ನ ಬಾಕಿ ಪ್ರಮಾಣಕ್ಕಿಂತ ಹೆಚ್ಚು.', parentGone: 'ಈ ಮುಖ್ಯ ಉತ್ಪನ್ನ ಈ ಕಂಪನಿ ಮತ್ತು ವ್ಯಾಪ್ತಿಯಲ್ಲಿ ಲಭ್ಯವಿಲ್ಲ.', parentName: 'ಮುಖ್ಯ ಉತ್ಪನ್ನದ ಹೆಸರು ನಮೂದಿಸಿ.',
      parentExists: 'ಈ ಮುಖ್ಯ ಉತ್ಪನ್ನ ಈಗಾಗಲೇ ಇದೆ. ಪಟ್ಟಿಯಿಂದ ಆಯ್ಕೆಮಾಡಿ.', attrs: 'ಗಾತ್ರ, ಬಣ್ಣ ಅಥವಾ ಶೇಡ್ ನಮೂದಿಸಿ.', variantGone: 'ಆಯ್ದ ವೇರಿಯಂಟ್ ಈ ಕಂಪನಿಯಲ್ಲಿ ಲಭ್ಯವಿಲ್ಲ.',
      mismatch: 'ಉಳಿಸುವ ಮೊದಲು ವೇರಿಯಂಟ್ ವ್ಯತ್ಯಾಸವನ್ನು ದೃಢೀಕರಿಸಿ.', billCompanyNow: 'ಬಿಲ್‌ನ ಕಂಪನಿ ಬದಲಾಗಿದೆ.', alreadyImported: 'ಈ ಪ್ರಮಾಣ ಈಗಾಗಲೇ ಸ್ಟಾಕ್‌ಗೆ ಬಂದಿದೆ. ವಸ್ತುವನ್ನು ಮತ್ತೆ ತೆರೆಯಿರಿ.', exists: 'ಈ ವೇರಿಯಂಟ್ ಈಗಾಗಲೇ ಇದೆ. ಇರುವ ವೇರಿಯಂಟ್ ನವೀಕರಿಸಿ ಆಯ್ಕೆಮಾಡಿ.',
    },
  },
};

addTranslations({ en, hi, kn });

/** The table key of an English refusal of the variant line import, if it has one. */
export function variantLineErrorKey(message: string): string | null {
  const hit = Object.entries(en.variantLine.errors).find(([, text]) => text === message);
  return hit ? `variantLine.errors.${hit[0]}` : null;
}
