// Labels of the attendance, payroll and commission screens, in the three languages.
import { addTranslations, t } from '../core/i18n';
import { getAttendanceStatusLabel } from './payroll';

const en = {
  staff: {
    title: 'Staff Attendance & Payroll', date: 'Date', company: 'Company', all: 'All', addEmployee: 'Add New Employee', close: 'Close',
    tabs: 'Attendance tabs', tabDaily: 'Daily Attendance', tabAdvances: 'Advances / Loans', tabSalary: 'Salary Payouts', tabHistory: 'Payout History',
    waitingCount: ' ({{n}} staff waiting today)',
    status: { present: 'Present', half_day: 'Half Day', absent: 'Absent', holiday: 'Holiday (Paid)', unpaid_holiday: 'Holiday (Unpaid)', pending: 'Pending Approval', none: 'Not Marked' },
    msg: {
      marked: 'Marked {{name}} as {{status}}', markedTimes: 'Marked {{name}} as {{status}} ({{from}} – {{to}})',
      markFailed: 'Failed to update attendance status', pickCompany: 'Select a company before sharing an attendance invitation.',
      linkToday: 'Attendance links can only be created for today.', linkFailed: 'Could not create the attendance invitation. Please try again.',
      openingInvite: 'Opening WhatsApp attendance invitation draft...', markFirst: 'Please mark attendance before sharing',
      openingStatement: 'Opening WhatsApp statement for {{name}}...', advanceSaved: 'Advance of {{amount}} recorded for {{name}}!',
      advanceFailed: 'Failed to save advance: {{message}}', approveFailed: 'Could not approve attendance. Please try again.',
      nameMissing: 'Please enter employee name', phoneInvalid: 'Please enter a valid 10-digit mobile number', rateMissing: 'Please enter the daily wage rate',
      employeeUpdated: 'Employee updated successfully!', employeeAdded: 'Employee added to Attendance & Payroll!',
      employeeFailed: 'Failed to save employee. Please try again.', salaryInvalid: 'Please enter a valid salary amount', salaryFailed: 'Failed to process salary payment',
    },
    daily: {
      waiting: 'Waiting for approval', submitted: 'Submitted', noStaff: 'No staff yet. Add an employee to start marking attendance.',
      row: 'Staff {{name}}', present: 'Present', absent: 'Absent', holiday: 'Holiday', link: 'Link', statusBtn: 'Status',
      linkUsed: 'This day is already marked. The link cannot be sent again.', signatureOf: 'Signature of {{name}}',
    },
    advances: {
      row: 'Advances of {{name}}', active: 'Active Balance', cleared: 'Fully Cleared', none: 'No Advances', give: 'Give Advance',
      line: 'Given {{given}} · Recovered {{recovered}} · Outstanding {{outstanding}}',
    },
    salary: {
      row: 'Salary of {{name}}', unpaid: 'Unpaid', fullyPaid: 'Fully Paid ({{amount}})', partlyPaid: 'Partially Paid ({{amount}})',
      line: '{{present}}P · {{half}}H / {{days}}d · Gross {{gross}} · Net due {{due}}', loanDed: ' (-{{amount}} loan ded)',
      whatsapp: 'WhatsApp', payExtra: 'Pay Extra / Edit', payBalance: 'Pay Balance ({{amount}})', pay: 'Pay Salary',
    },
    history: { staff: 'Staff', salary: 'salary', advance: 'advance', daily_wage: 'daily wage', repayment: 'repayment' },
    editor: {
      add: 'Add New Employee', edit: 'Edit Employee', hint: 'Manage attendance & payroll without POS login complexity',
      name: 'Employee Full Name *', phone: 'Mobile Number (WhatsApp) *', payModel: 'Staff Pay Model *', monthly: 'Monthly Salaried', daily: 'Daily Wage',
      rate: 'Daily Wage Rate (₹ / Day) *', salary: 'Monthly Salary (₹)', days: 'Working Days / Mo', deduct: 'Deduct for Absent Days',
      save: 'Save Employee', create: 'Add Employee',
    },
    approve: {
      title: 'Approve attendance', submitted: 'Submitted {{at}} · Check-in {{time}}', signature: 'Staff signature',
      keeps: 'This keeps the date and time the staff member submitted.', company: 'Assign company', select: 'Select', approve: 'Approve',
    },
    advance: { title: 'Give Staff Loan / Advance', to: 'To:', amount: 'Advance Amount (₹)', notes: 'Reason / Notes', save: 'Record & Print Slip' },
    pay: {
      title: 'Pay Salary — {{month}}', suggested: ' · Suggested {{suggested}} · Base {{base}}', deduct: 'Deduct Salary for Absent Days',
      gross: 'Gross Amount (₹)', deduction: 'Advance Deduction (₹)', maxDeduct: 'Max deductible from this pay: {{amount}}',
      fullLoan: 'Full Loan', half: 'Part (50%)', none: "Don't Deduct", mode: 'Payment mode', cash: 'Cash Payment', bank: 'Bank Transfer / UPI',
      payNet: 'Pay {{amount}}', settle: 'Settle Payout ({{amount}} Cleared)',
      done: 'Salary Paid Successfully!', slip: 'Salary slip', recorded: 'Payment of {{amount}} recorded for {{name}}.',
      base: 'Monthly Base Salary', workingDays: 'Working Days', daysWorked: 'Days Worked', nDays: '{{n}} days', absentDed: 'Absent Deduction',
      baseGross: 'Base Gross', advanceDed: 'Advance / Kharcha Deducted', netPaid: 'Net Paid', remaining: 'Remaining Advance', cleared: 'Cleared',
      print: 'Print Salary Slip (Mobile & Thermal)', finish: 'Done',
    },
    shift: {
      halfDay: 'Half Day', clockOut: 'Clock Out Now', hour: '{{label}} hour', minute: '{{label}} minute', half: '{{label}} AM or PM', noTime: '--',
      checkIn: 'Check-in', checkOut: 'Check-out', reason: 'Reason', reasonShort: 'Write a short reason. At least a few words.', reasonLong: 'Keep the reason under 400 characters.',
      halfTitle: 'Half-Day Attendance', first: '1st Half (Morning)', second: '2nd Half (Evening)', custom: 'Custom time', halfNote: 'Half-day will count as 0.5 day for monthly salary calculation.', skipSave: 'Skip & Save',
      outTitle: 'Why check out this staff?', outHint: 'This reason is saved on the attendance report and locked in the audit log.', outSave: 'Check out and save reason',
      overTitle: 'Override Attendance', newStatus: 'New status', paidHoliday: 'Paid Holiday', unpaidHoliday: 'Unpaid Holiday', overSave: 'Save Override',
      overShort: 'Please enter a valid reason (minimum 3 characters) for this modification.', quick: 'Quick reasons',
      quickReasons: { early: 'Left early for emergency', late: 'Late punch adjustment', wrong: 'Accidental wrong punch', approved: 'Owner approved correction', auto: 'Auto-close time adjustment', forgot: 'Forgot to clock out' },
    },
    settings: {
      title: 'Attendance Settings', halfDay: 'Offer "Half Day" marking', signature: 'Ask for the staff signature on the link', open: 'Store opening time', close: 'Store closing time',
      autoClose: 'Close open shifts at closing time', saveHours: 'Save store hours',
      halfOn: 'Half-day attendance enabled', halfOff: 'Half-day attendance disabled',
      signOn: 'Staff signature is on. The next link asks for a signature.', signOff: 'Staff signature is off. The next link only records the submission.',
      hoursSaved: 'Store timing settings updated', failed: 'Failed to update setting',
    },
    remove: {
      edit: 'Edit', remove: 'Remove', title: 'Remove Employee', days: 'Attendance days', salaryPaid: 'Salary paid', advance: 'Open advance balance',
      deactivate: 'Deactivate Staff (Recommended)', deactivateHint: 'Hides the employee from attendance and payroll; every record stays.',
      wipe: 'Permanently Delete Everything', wipeHint: 'Deletes the employee, its attendance, salary payouts and their expenses, advances and notices. Commission records stay.',
      deactivated: '{{name}} was deactivated. All records are kept.', deactivateFailed: 'Failed to deactivate staff',
      confirm: 'WARNING: Are you ABSOLUTELY sure you want to permanently wipe all records for "{{name}}"?\n\n• The employee record\n• {{days}} attendance records\n• {{payouts}} salary payouts ({{total}})\n• The business salary expenses linked to them\n• {{advances}} advance loan records\n\nThis action CANNOT be undone!',
      reauth: 'Permanently delete {{name}} and all related records', wiped: '"{{name}}" and all related records permanently removed from every side.', wipeFailed: 'Failed to permanently delete staff',
      needsOnline: 'Connect to the internet to delete records permanently.',
    },
    holiday: {
      open: 'Store Holiday', title: 'Declare Store Holiday / Special Day', date: 'Date', today: 'Today', tomorrow: 'Tomorrow', status: 'Store Working Status',
      fullDay: 'Full Day Closed', halfDay: 'Half Day Working', hours: 'Operating Hours:', salary: 'Staff Salary Treatment',
      paid: 'Paid Holiday (Full Salary)', unpaid: 'Unpaid Holiday (No Salary)', fullPay: 'Full Day Salary', halfPay: 'Half Day Salary', noPay: 'No Salary (Unpaid)',
      reason: 'Occasion / Reason:', notice: 'Notice to staff', copy: 'Copy', copied: 'Copied!', sendAll: 'Send WhatsApp', send: 'Send', sent: 'Sent ✓',
      noPhone: 'No phone number recorded for {{name}}. Please update phone number in Staff Settings.', apply: 'Apply to All Staff',
      applied: 'Applied {{policy}} for {{date}} to all staff!', failed: 'Failed to declare holiday. Please try again.',
      occasions: { diwali: 'Diwali Festival', festival: 'Festival Celebration', sunday: 'Sunday Weekly Off', maintenance: 'Store Maintenance', stock: 'Annual Stock Inventory', family: 'Emergency / Family Event' },
      importUsers: 'Import POS Users', imported: 'Imported {{n}} POS users into Attendance & Payroll!', noneToImport: 'No POS staff accounts found to import',
    },
    repay: {
      open: 'Receive Repayment', title: 'Receive Staff Loan Repayment', outstanding: 'Outstanding loan: {{amount}}', amount: 'Repayment Amount (₹)', full: 'Full Payment', half: 'Part (50%)',
      method: 'Received by', cash: 'Cash', bank: 'Bank Transfer / UPI', source: 'Money went to', business: 'Business Drawer / Account', personal: 'Personal Pocket', notes: 'Notes',
      save: 'Record Repayment', saved: 'Received {{amount}} loan repayment from {{name}}!', failed: 'Failed to save repayment: {{message}}',
    },
    commission: {
      title: 'Commissions & Payouts', refresh: 'Refresh', refreshing: 'Refreshing…', refreshTitle: 'Refresh data', refreshed: 'Data refreshed!', refreshFailed: 'Refresh failed',
      none: 'No staff accounts yet.', row: 'Commission of {{name}}', staff: 'Staff',
      line: 'Earned {{earned}} · Paid {{paid}} · Balance ', personal: "Includes {{amount}} paid from owner's personal funds", payNow: 'PAY NOW',
      history: 'Transaction History', totals: 'Total Earned {{earned}} · Total Paid {{paid}} · Balance Due {{due}}',
      received: 'Payment Received · {{date}} · {{amount}} · {{method}}', delete: 'Delete', closeBtn: 'Close',
      confirmDelete: "Delete this {{amount}} payment?\n\nIt will be added back to the staff's Balance Due.",
      deleted: 'Payment deleted — balance updated', deleteFailed: 'Could not delete payment',
      reauthDelete: 'Delete the {{amount}} commission payment',
      amountInvalid: 'Please enter a valid amount', amountOver: 'Amount cannot be more than the payable balance (₹{{payable}})',
      paid: 'Payment of ₹{{amount}} recorded successfully! Balance updated instantly.',
      payTitle: 'Pay Commission', to: 'To:', amount: 'Amount (₹)', cash: 'Cash Payout', bank: 'Bank Transfer', business: 'Business', personalSrc: 'Personal',
      notes: 'Notes', notesHint: 'Ref ID, etc.', processing: 'Processing...', confirm: 'Confirm Payment', cancel: 'Cancel', payFailed: 'Failed to record payout: {{message}}',
    },
  },
};

const hi: typeof en = {
  staff: {
    title: 'स्टाफ उपस्थिति और वेतन', date: 'तारीख', company: 'कंपनी', all: 'सभी', addEmployee: 'नया कर्मचारी जोड़ें', close: 'बंद करें',
    tabs: 'उपस्थिति टैब', tabDaily: 'दैनिक उपस्थिति', tabAdvances: 'एडवांस / लोन', tabSalary: 'वेतन भुगतान', tabHistory: 'भुगतान इतिहास',
    waitingCount: ' (आज {{n}} स्टाफ प्रतीक्षा में)',
    status: { present: 'उपस्थित', half_day: 'आधा दिन', absent: 'अनुपस्थित', holiday: 'छुट्टी (सवेतन)', unpaid_holiday: 'छुट्टी (अवैतनिक)', pending: 'स्वीकृति बाकी', none: 'दर्ज नहीं' },
    msg: {
      marked: '{{name}} को {{status}} दर्ज किया', markedTimes: '{{name}} को {{status}} दर्ज किया ({{from}} – {{to}})',
      markFailed: 'उपस्थिति अपडेट नहीं हो सकी', pickCompany: 'उपस्थिति निमंत्रण भेजने से पहले कंपनी चुनें।',
      linkToday: 'उपस्थिति लिंक केवल आज के लिए बन सकते हैं।', linkFailed: 'उपस्थिति निमंत्रण नहीं बन सका। कृपया फिर से कोशिश करें।',
      openingInvite: 'WhatsApp उपस्थिति निमंत्रण ड्राफ्ट खुल रहा है...', markFirst: 'भेजने से पहले उपस्थिति दर्ज करें',
      openingStatement: '{{name}} का WhatsApp विवरण खुल रहा है...', advanceSaved: '{{name}} के लिए {{amount}} का एडवांस दर्ज हुआ!',
      advanceFailed: 'एडवांस सहेजा नहीं जा सका: {{message}}', approveFailed: 'उपस्थिति स्वीकृत नहीं हो सकी। कृपया फिर से कोशिश करें।',
      nameMissing: 'कृपया कर्मचारी का नाम लिखें', phoneInvalid: 'कृपया सही 10 अंकों का मोबाइल नंबर लिखें', rateMissing: 'कृपया दैनिक मजदूरी दर लिखें',
      employeeUpdated: 'कर्मचारी अपडेट हो गया!', employeeAdded: 'कर्मचारी उपस्थिति और वेतन में जोड़ा गया!',
      employeeFailed: 'कर्मचारी सहेजा नहीं जा सका। कृपया फिर से कोशिश करें।', salaryInvalid: 'कृपया सही वेतन राशि लिखें', salaryFailed: 'वेतन भुगतान नहीं हो सका',
    },
    daily: {
      waiting: 'स्वीकृति की प्रतीक्षा', submitted: 'जमा किया', noStaff: 'अभी कोई स्टाफ नहीं। उपस्थिति दर्ज करने के लिए कर्मचारी जोड़ें।',
      row: 'स्टाफ {{name}}', present: 'उपस्थित', absent: 'अनुपस्थित', holiday: 'छुट्टी', link: 'लिंक', statusBtn: 'स्थिति',
      linkUsed: 'यह दिन पहले से दर्ज है। लिंक दोबारा नहीं भेजा जा सकता।', signatureOf: '{{name}} के हस्ताक्षर',
    },
    advances: {
      row: '{{name}} के एडवांस', active: 'बकाया शेष', cleared: 'पूरा चुकता', none: 'कोई एडवांस नहीं', give: 'एडवांस दें',
      line: 'दिया {{given}} · वसूला {{recovered}} · बकाया {{outstanding}}',
    },
    salary: {
      row: '{{name}} का वेतन', unpaid: 'भुगतान बाकी', fullyPaid: 'पूरा भुगतान ({{amount}})', partlyPaid: 'आंशिक भुगतान ({{amount}})',
      line: '{{present}}उ · {{half}}आ / {{days}} दिन · कुल {{gross}} · शुद्ध देय {{due}}', loanDed: ' (-{{amount}} लोन कटौती)',
      whatsapp: 'WhatsApp', payExtra: 'अतिरिक्त भुगतान / बदलें', payBalance: 'शेष भुगतान ({{amount}})', pay: 'वेतन दें',
    },
    history: { staff: 'स्टाफ', salary: 'वेतन', advance: 'एडवांस', daily_wage: 'दैनिक मजदूरी', repayment: 'वापसी' },
    editor: {
      add: 'नया कर्मचारी जोड़ें', edit: 'कर्मचारी बदलें', hint: 'POS लॉगिन के बिना उपस्थिति और वेतन संभालें',
      name: 'कर्मचारी का पूरा नाम *', phone: 'मोबाइल नंबर (WhatsApp) *', payModel: 'वेतन का प्रकार *', monthly: 'मासिक वेतन', daily: 'दैनिक मजदूरी',
      rate: 'दैनिक मजदूरी दर (₹ / दिन) *', salary: 'मासिक वेतन (₹)', days: 'कार्य दिवस / माह', deduct: 'अनुपस्थित दिनों की कटौती करें',
      save: 'कर्मचारी सहेजें', create: 'कर्मचारी जोड़ें',
    },
    approve: {
      title: 'उपस्थिति स्वीकृत करें', submitted: 'जमा {{at}} · चेक-इन {{time}}', signature: 'स्टाफ के हस्ताक्षर',
      keeps: 'इसमें स्टाफ द्वारा जमा की गई तारीख और समय ही रहता है।', company: 'कंपनी चुनें', select: 'चुनें', approve: 'स्वीकृत करें',
    },
    advance: { title: 'स्टाफ को लोन / एडवांस दें', to: 'किसे:', amount: 'एडवांस राशि (₹)', notes: 'कारण / नोट', save: 'दर्ज करें और पर्ची छापें' },
    pay: {
      title: 'वेतन दें — {{month}}', suggested: ' · सुझाया {{suggested}} · मूल {{base}}', deduct: 'अनुपस्थित दिनों का वेतन काटें',
      gross: 'कुल राशि (₹)', deduction: 'एडवांस कटौती (₹)', maxDeduct: 'इस वेतन से अधिकतम कटौती: {{amount}}',
      fullLoan: 'पूरा लोन', half: 'आधा (50%)', none: 'कटौती न करें', mode: 'भुगतान का तरीका', cash: 'नकद भुगतान', bank: 'बैंक ट्रांसफर / UPI',
      payNet: '{{amount}} दें', settle: 'भुगतान निपटाएं ({{amount}} चुकता)',
      done: 'वेतन का भुगतान हो गया!', slip: 'वेतन पर्ची', recorded: '{{name}} के लिए {{amount}} का भुगतान दर्ज हुआ।',
      base: 'मासिक मूल वेतन', workingDays: 'कार्य दिवस', daysWorked: 'काम के दिन', nDays: '{{n}} दिन', absentDed: 'अनुपस्थिति कटौती',
      baseGross: 'मूल कुल', advanceDed: 'एडवांस / खर्चा कटौती', netPaid: 'शुद्ध भुगतान', remaining: 'शेष एडवांस', cleared: 'चुकता',
      print: 'वेतन पर्ची छापें (मोबाइल और थर्मल)', finish: 'हो गया',
    },
    shift: {
      halfDay: 'आधा दिन', clockOut: 'अभी चेक-आउट करें', hour: '{{label}} घंटा', minute: '{{label}} मिनट', half: '{{label}} AM या PM', noTime: '--',
      checkIn: 'चेक-इन', checkOut: 'चेक-आउट', reason: 'कारण', reasonShort: 'छोटा कारण लिखें। कम से कम कुछ शब्द।', reasonLong: 'कारण 400 अक्षरों से कम रखें।',
      halfTitle: 'आधे दिन की उपस्थिति', first: 'पहला आधा (सुबह)', second: 'दूसरा आधा (शाम)', custom: 'अपना समय', halfNote: 'मासिक वेतन में आधा दिन 0.5 दिन गिना जाएगा।', skipSave: 'छोड़ें और सहेजें',
      outTitle: 'इस स्टाफ को चेक-आउट क्यों करें?', outHint: 'यह कारण उपस्थिति रिपोर्ट में सहेजा जाता है और ऑडिट लॉग में बंद रहता है।', outSave: 'चेक-आउट करें और कारण सहेजें',
      overTitle: 'उपस्थिति बदलें', newStatus: 'नई स्थिति', paidHoliday: 'सवेतन छुट्टी', unpaidHoliday: 'अवैतनिक छुट्टी', overSave: 'बदलाव सहेजें',
      overShort: 'इस बदलाव का सही कारण लिखें (कम से कम 3 अक्षर)।', quick: 'तुरंत कारण',
      quickReasons: { early: 'आपात स्थिति में जल्दी गए', late: 'देर से पंच का सुधार', wrong: 'गलती से गलत पंच', approved: 'मालिक द्वारा स्वीकृत सुधार', auto: 'ऑटो-क्लोज समय सुधार', forgot: 'चेक-आउट करना भूल गए' },
    },
    settings: {
      title: 'उपस्थिति सेटिंग्स', halfDay: '"आधा दिन" दर्ज करने का विकल्प दें', signature: 'लिंक पर स्टाफ के हस्ताक्षर मांगें', open: 'दुकान खुलने का समय', close: 'दुकान बंद होने का समय',
      autoClose: 'बंद होने के समय खुली शिफ्ट बंद करें', saveHours: 'दुकान का समय सहेजें',
      halfOn: 'आधे दिन की उपस्थिति चालू', halfOff: 'आधे दिन की उपस्थिति बंद',
      signOn: 'स्टाफ हस्ताक्षर चालू है। अगला लिंक हस्ताक्षर मांगेगा।', signOff: 'स्टाफ हस्ताक्षर बंद है। अगला लिंक केवल जमा दर्ज करेगा।',
      hoursSaved: 'दुकान के समय की सेटिंग अपडेट हुई', failed: 'सेटिंग अपडेट नहीं हो सकी',
    },
    remove: {
      edit: 'बदलें', remove: 'हटाएं', title: 'कर्मचारी हटाएं', days: 'उपस्थिति के दिन', salaryPaid: 'दिया गया वेतन', advance: 'बकाया एडवांस',
      deactivate: 'स्टाफ निष्क्रिय करें (सुझाया गया)', deactivateHint: 'कर्मचारी उपस्थिति और वेतन सूची से छिप जाता है; सारे रिकॉर्ड बने रहते हैं।',
      wipe: 'सब कुछ स्थायी रूप से हटाएं', wipeHint: 'कर्मचारी, उसकी उपस्थिति, वेतन भुगतान और उनके खर्च, एडवांस और सूचनाएं हटती हैं। कमीशन रिकॉर्ड बने रहते हैं।',
      deactivated: '{{name}} निष्क्रिय किया गया। सारे रिकॉर्ड रखे गए।', deactivateFailed: 'स्टाफ निष्क्रिय नहीं हो सका',
      confirm: 'चेतावनी: क्या आप पूरी तरह निश्चित हैं कि "{{name}}" के सारे रिकॉर्ड स्थायी रूप से मिटाने हैं?\n\n• कर्मचारी रिकॉर्ड\n• {{days}} उपस्थिति रिकॉर्ड\n• {{payouts}} वेतन भुगतान ({{total}})\n• उनसे जुड़े व्यवसाय वेतन खर्च\n• {{advances}} एडवांस लोन रिकॉर्ड\n\nयह वापस नहीं हो सकता!',
      reauth: '{{name}} और उससे जुड़े सारे रिकॉर्ड स्थायी रूप से हटाएं', wiped: '"{{name}}" और उससे जुड़े सारे रिकॉर्ड हर जगह से स्थायी रूप से हटाए गए।', wipeFailed: 'स्टाफ स्थायी रूप से हटाया नहीं जा सका',
      needsOnline: 'रिकॉर्ड स्थायी रूप से हटाने के लिए इंटरनेट से जुड़ें।',
    },
    holiday: {
      open: 'दुकान की छुट्टी', title: 'दुकान की छुट्टी / विशेष दिन घोषित करें', date: 'तारीख', today: 'आज', tomorrow: 'कल', status: 'दुकान की कार्य स्थिति',
      fullDay: 'पूरा दिन बंद', halfDay: 'आधा दिन खुला', hours: 'खुलने का समय:', salary: 'स्टाफ वेतन व्यवस्था',
      paid: 'सवेतन छुट्टी (पूरा वेतन)', unpaid: 'अवैतनिक छुट्टी (वेतन नहीं)', fullPay: 'पूरे दिन का वेतन', halfPay: 'आधे दिन का वेतन', noPay: 'वेतन नहीं (अवैतनिक)',
      reason: 'अवसर / कारण:', notice: 'स्टाफ को सूचना', copy: 'कॉपी करें', copied: 'कॉपी हो गया!', sendAll: 'WhatsApp भेजें', send: 'भेजें', sent: 'भेजा ✓',
      noPhone: '{{name}} का फोन नंबर दर्ज नहीं है। कृपया स्टाफ सेटिंग्स में फोन नंबर अपडेट करें।', apply: 'सभी स्टाफ पर लागू करें',
      applied: '{{date}} के लिए {{policy}} सभी स्टाफ पर लागू!', failed: 'छुट्टी घोषित नहीं हो सकी। कृपया फिर से कोशिश करें।',
      occasions: { diwali: 'दिवाली त्योहार', festival: 'त्योहार उत्सव', sunday: 'रविवार साप्ताहिक छुट्टी', maintenance: 'दुकान की मरम्मत', stock: 'वार्षिक स्टॉक गिनती', family: 'आपात / पारिवारिक कार्यक्रम' },
      importUsers: 'POS उपयोगकर्ता जोड़ें', imported: '{{n}} POS उपयोगकर्ता उपस्थिति और वेतन में जोड़े गए!', noneToImport: 'जोड़ने के लिए कोई POS स्टाफ खाता नहीं मिला',
    },
    repay: {
      open: 'वापसी लें', title: 'स्टाफ लोन की वापसी लें', outstanding: 'बकाया लोन: {{amount}}', amount: 'वापसी राशि (₹)', full: 'पूरा भुगतान', half: 'आधा (50%)',
      method: 'किस तरह मिला', cash: 'नकद', bank: 'बैंक ट्रांसफर / UPI', source: 'पैसा कहां गया', business: 'व्यवसाय गल्ला / खाता', personal: 'निजी जेब', notes: 'नोट',
      save: 'वापसी दर्ज करें', saved: '{{name}} से {{amount}} की लोन वापसी मिली!', failed: 'वापसी सहेजी नहीं जा सकी: {{message}}',
    },
    commission: {
      title: 'कमीशन और भुगतान', refresh: 'रीफ्रेश', refreshing: 'रीफ्रेश हो रहा है…', refreshTitle: 'डेटा रीफ्रेश करें', refreshed: 'डेटा रीफ्रेश हो गया!', refreshFailed: 'रीफ्रेश नहीं हो सका',
      none: 'अभी कोई स्टाफ खाता नहीं।', row: '{{name}} का कमीशन', staff: 'स्टाफ',
      line: 'कमाया {{earned}} · भुगतान {{paid}} · शेष ', personal: 'इसमें मालिक के निजी पैसे से दिए {{amount}} शामिल हैं', payNow: 'अभी भुगतान करें',
      history: 'लेन-देन इतिहास', totals: 'कुल कमाया {{earned}} · कुल भुगतान {{paid}} · देय शेष {{due}}',
      received: 'भुगतान मिला · {{date}} · {{amount}} · {{method}}', delete: 'हटाएं', closeBtn: 'बंद करें',
      confirmDelete: 'यह {{amount}} का भुगतान हटाएं?\n\nयह स्टाफ के देय शेष में वापस जुड़ जाएगा।',
      deleted: 'भुगतान हटाया गया — शेष अपडेट हुआ', deleteFailed: 'भुगतान हटाया नहीं जा सका',
      reauthDelete: '{{amount}} का कमीशन भुगतान हटाएं',
      amountInvalid: 'कृपया सही राशि लिखें', amountOver: 'राशि देय शेष (₹{{payable}}) से अधिक नहीं हो सकती',
      paid: '₹{{amount}} का भुगतान दर्ज हुआ! शेष तुरंत अपडेट हुआ।',
      payTitle: 'कमीशन दें', to: 'किसे:', amount: 'राशि (₹)', cash: 'नकद भुगतान', bank: 'बैंक ट्रांसफर', business: 'व्यवसाय', personalSrc: 'निजी',
      notes: 'नोट', notesHint: 'संदर्भ ID आदि', processing: 'हो रहा है...', confirm: 'भुगतान पक्का करें', cancel: 'रद्द करें', payFailed: 'भुगतान दर्ज नहीं हो सका: {{message}}',
    },
  },
};

const kn: typeof en = {
  staff: {
    title: 'ಸಿಬ್ಬಂದಿ ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ', date: 'ದಿನಾಂಕ', company: 'ಕಂಪನಿ', all: 'ಎಲ್ಲಾ', addEmployee: 'ಹೊಸ ನೌಕರರನ್ನು ಸೇರಿಸಿ', close: 'ಮುಚ್ಚಿ',
    tabs: 'ಹಾಜರಾತಿ ಟ್ಯಾಬ್‌ಗಳು', tabDaily: 'ದೈನಂದಿನ ಹಾಜರಾತಿ', tabAdvances: 'ಮುಂಗಡ / ಸಾಲ', tabSalary: 'ವೇತನ ಪಾವತಿ', tabHistory: 'ಪಾವತಿ ಇತಿಹಾಸ',
    waitingCount: ' (ಇಂದು {{n}} ಸಿಬ್ಬಂದಿ ಕಾಯುತ್ತಿದ್ದಾರೆ)',
    status: { present: 'ಹಾಜರು', half_day: 'ಅರ್ಧ ದಿನ', absent: 'ಗೈರು', holiday: 'ರಜೆ (ವೇತನ ಸಹಿತ)', unpaid_holiday: 'ರಜೆ (ವೇತನ ರಹಿತ)', pending: 'ಅನುಮೋದನೆ ಬಾಕಿ', none: 'ಗುರುತಿಸಿಲ್ಲ' },
    msg: {
      marked: '{{name}} ಅವರನ್ನು {{status}} ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ', markedTimes: '{{name}} ಅವರನ್ನು {{status}} ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ ({{from}} – {{to}})',
      markFailed: 'ಹಾಜರಾತಿ ನವೀಕರಿಸಲಾಗಲಿಲ್ಲ', pickCompany: 'ಹಾಜರಾತಿ ಆಹ್ವಾನ ಕಳುಹಿಸುವ ಮೊದಲು ಕಂಪನಿಯನ್ನು ಆಯ್ಕೆಮಾಡಿ.',
      linkToday: 'ಹಾಜರಾತಿ ಲಿಂಕ್‌ಗಳನ್ನು ಇಂದಿಗೆ ಮಾತ್ರ ರಚಿಸಬಹುದು.', linkFailed: 'ಹಾಜರಾತಿ ಆಹ್ವಾನ ರಚಿಸಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      openingInvite: 'WhatsApp ಹಾಜರಾತಿ ಆಹ್ವಾನದ ಕರಡು ತೆರೆಯುತ್ತಿದೆ...', markFirst: 'ಹಂಚಿಕೊಳ್ಳುವ ಮೊದಲು ಹಾಜರಾತಿ ಗುರುತಿಸಿ',
      openingStatement: '{{name}} ಅವರ WhatsApp ವಿವರಣೆ ತೆರೆಯುತ್ತಿದೆ...', advanceSaved: '{{name}} ಅವರಿಗೆ {{amount}} ಮುಂಗಡ ದಾಖಲಾಗಿದೆ!',
      advanceFailed: 'ಮುಂಗಡ ಉಳಿಸಲಾಗಲಿಲ್ಲ: {{message}}', approveFailed: 'ಹಾಜರಾತಿ ಅನುಮೋದಿಸಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      nameMissing: 'ದಯವಿಟ್ಟು ನೌಕರರ ಹೆಸರು ನಮೂದಿಸಿ', phoneInvalid: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ 10 ಅಂಕಿಯ ಮೊಬೈಲ್ ಸಂಖ್ಯೆ ನಮೂದಿಸಿ', rateMissing: 'ದಯವಿಟ್ಟು ದಿನಗೂಲಿ ದರ ನಮೂದಿಸಿ',
      employeeUpdated: 'ನೌಕರರ ವಿವರ ನವೀಕರಿಸಲಾಗಿದೆ!', employeeAdded: 'ನೌಕರರನ್ನು ಹಾಜರಾತಿ ಮತ್ತು ವೇತನಕ್ಕೆ ಸೇರಿಸಲಾಗಿದೆ!',
      employeeFailed: 'ನೌಕರರನ್ನು ಉಳಿಸಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', salaryInvalid: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ವೇತನ ಮೊತ್ತ ನಮೂದಿಸಿ', salaryFailed: 'ವೇತನ ಪಾವತಿ ಆಗಲಿಲ್ಲ',
    },
    daily: {
      waiting: 'ಅನುಮೋದನೆಗಾಗಿ ಕಾಯುತ್ತಿದೆ', submitted: 'ಸಲ್ಲಿಸಲಾಗಿದೆ', noStaff: 'ಇನ್ನೂ ಸಿಬ್ಬಂದಿ ಇಲ್ಲ. ಹಾಜರಾತಿ ಗುರುತಿಸಲು ನೌಕರರನ್ನು ಸೇರಿಸಿ.',
      row: 'ಸಿಬ್ಬಂದಿ {{name}}', present: 'ಹಾಜರು', absent: 'ಗೈರು', holiday: 'ರಜೆ', link: 'ಲಿಂಕ್', statusBtn: 'ಸ್ಥಿತಿ',
      linkUsed: 'ಈ ದಿನ ಈಗಾಗಲೇ ಗುರುತಿಸಲಾಗಿದೆ. ಲಿಂಕ್ ಮತ್ತೆ ಕಳುಹಿಸಲಾಗದು.', signatureOf: '{{name}} ಅವರ ಸಹಿ',
    },
    advances: {
      row: '{{name}} ಅವರ ಮುಂಗಡಗಳು', active: 'ಬಾಕಿ ಇದೆ', cleared: 'ಪೂರ್ಣ ತೀರಿದೆ', none: 'ಮುಂಗಡವಿಲ್ಲ', give: 'ಮುಂಗಡ ನೀಡಿ',
      line: 'ನೀಡಿದ್ದು {{given}} · ವಸೂಲಿ {{recovered}} · ಬಾಕಿ {{outstanding}}',
    },
    salary: {
      row: '{{name}} ಅವರ ವೇತನ', unpaid: 'ಪಾವತಿಯಾಗಿಲ್ಲ', fullyPaid: 'ಪೂರ್ಣ ಪಾವತಿ ({{amount}})', partlyPaid: 'ಭಾಗಶಃ ಪಾವತಿ ({{amount}})',
      line: '{{present}}ಹಾ · {{half}}ಅ / {{days}} ದಿನ · ಒಟ್ಟು {{gross}} · ನಿವ್ವಳ ಬಾಕಿ {{due}}', loanDed: ' (-{{amount}} ಸಾಲ ಕಡಿತ)',
      whatsapp: 'WhatsApp', payExtra: 'ಹೆಚ್ಚುವರಿ ಪಾವತಿ / ಬದಲಿಸಿ', payBalance: 'ಬಾಕಿ ಪಾವತಿಸಿ ({{amount}})', pay: 'ವೇತನ ಪಾವತಿಸಿ',
    },
    history: { staff: 'ಸಿಬ್ಬಂದಿ', salary: 'ವೇತನ', advance: 'ಮುಂಗಡ', daily_wage: 'ದಿನಗೂಲಿ', repayment: 'ಮರುಪಾವತಿ' },
    editor: {
      add: 'ಹೊಸ ನೌಕರರನ್ನು ಸೇರಿಸಿ', edit: 'ನೌಕರರನ್ನು ಬದಲಿಸಿ', hint: 'POS ಲಾಗಿನ್ ಇಲ್ಲದೆ ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ ನಿರ್ವಹಿಸಿ',
      name: 'ನೌಕರರ ಪೂರ್ಣ ಹೆಸರು *', phone: 'ಮೊಬೈಲ್ ಸಂಖ್ಯೆ (WhatsApp) *', payModel: 'ವೇತನ ವಿಧ *', monthly: 'ಮಾಸಿಕ ವೇತನ', daily: 'ದಿನಗೂಲಿ',
      rate: 'ದಿನಗೂಲಿ ದರ (₹ / ದಿನ) *', salary: 'ಮಾಸಿಕ ವೇತನ (₹)', days: 'ಕೆಲಸದ ದಿನಗಳು / ತಿಂಗಳು', deduct: 'ಗೈರು ದಿನಗಳಿಗೆ ಕಡಿತ ಮಾಡಿ',
      save: 'ನೌಕರರನ್ನು ಉಳಿಸಿ', create: 'ನೌಕರರನ್ನು ಸೇರಿಸಿ',
    },
    approve: {
      title: 'ಹಾಜರಾತಿ ಅನುಮೋದಿಸಿ', submitted: 'ಸಲ್ಲಿಸಿದ್ದು {{at}} · ಚೆಕ್-ಇನ್ {{time}}', signature: 'ಸಿಬ್ಬಂದಿ ಸಹಿ',
      keeps: 'ಸಿಬ್ಬಂದಿ ಸಲ್ಲಿಸಿದ ದಿನಾಂಕ ಮತ್ತು ಸಮಯವೇ ಉಳಿಯುತ್ತದೆ.', company: 'ಕಂಪನಿ ನಿಗದಿಪಡಿಸಿ', select: 'ಆಯ್ಕೆಮಾಡಿ', approve: 'ಅನುಮೋದಿಸಿ',
    },
    advance: { title: 'ಸಿಬ್ಬಂದಿಗೆ ಸಾಲ / ಮುಂಗಡ ನೀಡಿ', to: 'ಯಾರಿಗೆ:', amount: 'ಮುಂಗಡ ಮೊತ್ತ (₹)', notes: 'ಕಾರಣ / ಟಿಪ್ಪಣಿ', save: 'ದಾಖಲಿಸಿ ಮತ್ತು ಚೀಟಿ ಮುದ್ರಿಸಿ' },
    pay: {
      title: 'ವೇತನ ಪಾವತಿಸಿ — {{month}}', suggested: ' · ಸೂಚಿತ {{suggested}} · ಮೂಲ {{base}}', deduct: 'ಗೈರು ದಿನಗಳ ವೇತನ ಕಡಿತ ಮಾಡಿ',
      gross: 'ಒಟ್ಟು ಮೊತ್ತ (₹)', deduction: 'ಮುಂಗಡ ಕಡಿತ (₹)', maxDeduct: 'ಈ ವೇತನದಿಂದ ಗರಿಷ್ಠ ಕಡಿತ: {{amount}}',
      fullLoan: 'ಪೂರ್ಣ ಸಾಲ', half: 'ಅರ್ಧ (50%)', none: 'ಕಡಿತ ಬೇಡ', mode: 'ಪಾವತಿ ವಿಧಾನ', cash: 'ನಗದು ಪಾವತಿ', bank: 'ಬ್ಯಾಂಕ್ ವರ್ಗಾವಣೆ / UPI',
      payNet: '{{amount}} ಪಾವತಿಸಿ', settle: 'ಪಾವತಿ ಇತ್ಯರ್ಥಪಡಿಸಿ ({{amount}} ತೀರಿದೆ)',
      done: 'ವೇತನ ಪಾವತಿಯಾಗಿದೆ!', slip: 'ವೇತನ ಚೀಟಿ', recorded: '{{name}} ಅವರಿಗೆ {{amount}} ಪಾವತಿ ದಾಖಲಾಗಿದೆ.',
      base: 'ಮಾಸಿಕ ಮೂಲ ವೇತನ', workingDays: 'ಕೆಲಸದ ದಿನಗಳು', daysWorked: 'ಕೆಲಸ ಮಾಡಿದ ದಿನಗಳು', nDays: '{{n}} ದಿನಗಳು', absentDed: 'ಗೈರು ಕಡಿತ',
      baseGross: 'ಮೂಲ ಒಟ್ಟು', advanceDed: 'ಮುಂಗಡ / ಖರ್ಚು ಕಡಿತ', netPaid: 'ನಿವ್ವಳ ಪಾವತಿ', remaining: 'ಉಳಿದ ಮುಂಗಡ', cleared: 'ತೀರಿದೆ',
      print: 'ವೇತನ ಚೀಟಿ ಮುದ್ರಿಸಿ (ಮೊಬೈಲ್ ಮತ್ತು ಥರ್ಮಲ್)', finish: 'ಮುಗಿಯಿತು',
    },
    shift: {
      halfDay: 'ಅರ್ಧ ದಿನ', clockOut: 'ಈಗ ಚೆಕ್-ಔಟ್', hour: '{{label}} ಗಂಟೆ', minute: '{{label}} ನಿಮಿಷ', half: '{{label}} AM ಅಥವಾ PM', noTime: '--',
      checkIn: 'ಚೆಕ್-ಇನ್', checkOut: 'ಚೆಕ್-ಔಟ್', reason: 'ಕಾರಣ', reasonShort: 'ಸಣ್ಣ ಕಾರಣ ಬರೆಯಿರಿ. ಕನಿಷ್ಠ ಕೆಲವು ಪದಗಳು.', reasonLong: 'ಕಾರಣವನ್ನು 400 ಅಕ್ಷರಗಳೊಳಗೆ ಇಡಿ.',
      halfTitle: 'ಅರ್ಧ ದಿನದ ಹಾಜರಾತಿ', first: 'ಮೊದಲ ಅರ್ಧ (ಬೆಳಿಗ್ಗೆ)', second: 'ಎರಡನೇ ಅರ್ಧ (ಸಂಜೆ)', custom: 'ಸ್ವಂತ ಸಮಯ', halfNote: 'ಮಾಸಿಕ ವೇತನದಲ್ಲಿ ಅರ್ಧ ದಿನವನ್ನು 0.5 ದಿನ ಎಂದು ಎಣಿಸಲಾಗುತ್ತದೆ.', skipSave: 'ಬಿಟ್ಟು ಉಳಿಸಿ',
      outTitle: 'ಈ ಸಿಬ್ಬಂದಿಯನ್ನು ಏಕೆ ಚೆಕ್-ಔಟ್ ಮಾಡಬೇಕು?', outHint: 'ಈ ಕಾರಣ ಹಾಜರಾತಿ ವರದಿಯಲ್ಲಿ ಉಳಿಯುತ್ತದೆ ಮತ್ತು ಆಡಿಟ್ ಲಾಗ್‌ನಲ್ಲಿ ಲಾಕ್ ಆಗುತ್ತದೆ.', outSave: 'ಚೆಕ್-ಔಟ್ ಮಾಡಿ ಮತ್ತು ಕಾರಣ ಉಳಿಸಿ',
      overTitle: 'ಹಾಜರಾತಿ ಬದಲಿಸಿ', newStatus: 'ಹೊಸ ಸ್ಥಿತಿ', paidHoliday: 'ವೇತನ ಸಹಿತ ರಜೆ', unpaidHoliday: 'ವೇತನ ರಹಿತ ರಜೆ', overSave: 'ಬದಲಾವಣೆ ಉಳಿಸಿ',
      overShort: 'ಈ ಬದಲಾವಣೆಗೆ ಸರಿಯಾದ ಕಾರಣ ನಮೂದಿಸಿ (ಕನಿಷ್ಠ 3 ಅಕ್ಷರಗಳು).', quick: 'ತ್ವರಿತ ಕಾರಣಗಳು',
      quickReasons: { early: 'ತುರ್ತು ಕಾರಣ ಬೇಗ ಹೋದರು', late: 'ತಡವಾದ ಪಂಚ್ ಹೊಂದಾಣಿಕೆ', wrong: 'ತಪ್ಪಾಗಿ ಪಂಚ್ ಆಯಿತು', approved: 'ಮಾಲೀಕರು ಅನುಮೋದಿಸಿದ ತಿದ್ದುಪಡಿ', auto: 'ಸ್ವಯಂ-ಮುಚ್ಚುವ ಸಮಯದ ಹೊಂದಾಣಿಕೆ', forgot: 'ಚೆಕ್-ಔಟ್ ಮಾಡಲು ಮರೆತರು' },
    },
    settings: {
      title: 'ಹಾಜರಾತಿ ಸೆಟ್ಟಿಂಗ್‌ಗಳು', halfDay: '"ಅರ್ಧ ದಿನ" ಗುರುತಿಸುವ ಆಯ್ಕೆ ನೀಡಿ', signature: 'ಲಿಂಕ್‌ನಲ್ಲಿ ಸಿಬ್ಬಂದಿ ಸಹಿ ಕೇಳಿ', open: 'ಅಂಗಡಿ ತೆರೆಯುವ ಸಮಯ', close: 'ಅಂಗಡಿ ಮುಚ್ಚುವ ಸಮಯ',
      autoClose: 'ಮುಚ್ಚುವ ಸಮಯದಲ್ಲಿ ತೆರೆದ ಶಿಫ್ಟ್‌ಗಳನ್ನು ಮುಚ್ಚಿ', saveHours: 'ಅಂಗಡಿ ಸಮಯ ಉಳಿಸಿ',
      halfOn: 'ಅರ್ಧ ದಿನದ ಹಾಜರಾತಿ ಸಕ್ರಿಯವಾಗಿದೆ', halfOff: 'ಅರ್ಧ ದಿನದ ಹಾಜರಾತಿ ನಿಷ್ಕ್ರಿಯವಾಗಿದೆ',
      signOn: 'ಸಿಬ್ಬಂದಿ ಸಹಿ ಆನ್ ಆಗಿದೆ. ಮುಂದಿನ ಲಿಂಕ್ ಸಹಿ ಕೇಳುತ್ತದೆ.', signOff: 'ಸಿಬ್ಬಂದಿ ಸಹಿ ಆಫ್ ಆಗಿದೆ. ಮುಂದಿನ ಲಿಂಕ್ ಸಲ್ಲಿಕೆಯನ್ನು ಮಾತ್ರ ದಾಖಲಿಸುತ್ತದೆ.',
      hoursSaved: 'ಅಂಗಡಿ ಸಮಯದ ಸೆಟ್ಟಿಂಗ್ ನವೀಕರಿಸಲಾಗಿದೆ', failed: 'ಸೆಟ್ಟಿಂಗ್ ನವೀಕರಿಸಲಾಗಲಿಲ್ಲ',
    },
    remove: {
      edit: 'ಬದಲಿಸಿ', remove: 'ತೆಗೆದುಹಾಕಿ', title: 'ನೌಕರರನ್ನು ತೆಗೆದುಹಾಕಿ', days: 'ಹಾಜರಾತಿ ದಿನಗಳು', salaryPaid: 'ಪಾವತಿಸಿದ ವೇತನ', advance: 'ಬಾಕಿ ಮುಂಗಡ',
      deactivate: 'ಸಿಬ್ಬಂದಿ ನಿಷ್ಕ್ರಿಯಗೊಳಿಸಿ (ಶಿಫಾರಸು)', deactivateHint: 'ನೌಕರರು ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ ಪಟ್ಟಿಯಿಂದ ಮರೆಯಾಗುತ್ತಾರೆ; ಎಲ್ಲಾ ದಾಖಲೆಗಳು ಉಳಿಯುತ್ತವೆ.',
      wipe: 'ಎಲ್ಲವನ್ನೂ ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಿ', wipeHint: 'ನೌಕರರು, ಅವರ ಹಾಜರಾತಿ, ವೇತನ ಪಾವತಿಗಳು ಮತ್ತು ಅವುಗಳ ಖರ್ಚುಗಳು, ಮುಂಗಡಗಳು ಮತ್ತು ಸೂಚನೆಗಳು ಅಳಿಸಲ್ಪಡುತ್ತವೆ. ಕಮಿಷನ್ ದಾಖಲೆಗಳು ಉಳಿಯುತ್ತವೆ.',
      deactivated: '{{name}} ನಿಷ್ಕ್ರಿಯಗೊಂಡಿದ್ದಾರೆ. ಎಲ್ಲಾ ದಾಖಲೆಗಳು ಉಳಿದಿವೆ.', deactivateFailed: 'ಸಿಬ್ಬಂದಿ ನಿಷ್ಕ್ರಿಯಗೊಳಿಸಲಾಗಲಿಲ್ಲ',
      confirm: 'ಎಚ್ಚರಿಕೆ: "{{name}}" ಅವರ ಎಲ್ಲಾ ದಾಖಲೆಗಳನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲು ನಿಮಗೆ ಖಚಿತವೇ?\n\n• ನೌಕರರ ದಾಖಲೆ\n• {{days}} ಹಾಜರಾತಿ ದಾಖಲೆಗಳು\n• {{payouts}} ವೇತನ ಪಾವತಿಗಳು ({{total}})\n• ಅವಕ್ಕೆ ಜೋಡಿಸಿದ ವ್ಯವಹಾರ ವೇತನ ಖರ್ಚುಗಳು\n• {{advances}} ಮುಂಗಡ ಸಾಲ ದಾಖಲೆಗಳು\n\nಇದನ್ನು ಹಿಂಪಡೆಯಲಾಗದು!',
      reauth: '{{name}} ಮತ್ತು ಸಂಬಂಧಿತ ಎಲ್ಲಾ ದಾಖಲೆಗಳನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಿ', wiped: '"{{name}}" ಮತ್ತು ಸಂಬಂಧಿತ ಎಲ್ಲಾ ದಾಖಲೆಗಳನ್ನು ಎಲ್ಲೆಡೆಯಿಂದ ಶಾಶ್ವತವಾಗಿ ತೆಗೆದುಹಾಕಲಾಗಿದೆ.', wipeFailed: 'ಸಿಬ್ಬಂದಿಯನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲಾಗಲಿಲ್ಲ',
      needsOnline: 'ದಾಖಲೆಗಳನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲು ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ.',
    },
    holiday: {
      open: 'ಅಂಗಡಿ ರಜೆ', title: 'ಅಂಗಡಿ ರಜೆ / ವಿಶೇಷ ದಿನ ಘೋಷಿಸಿ', date: 'ದಿನಾಂಕ', today: 'ಇಂದು', tomorrow: 'ನಾಳೆ', status: 'ಅಂಗಡಿ ಕೆಲಸದ ಸ್ಥಿತಿ',
      fullDay: 'ಪೂರ್ಣ ದಿನ ಮುಚ್ಚಿದೆ', halfDay: 'ಅರ್ಧ ದಿನ ತೆರೆದಿದೆ', hours: 'ಕೆಲಸದ ಸಮಯ:', salary: 'ಸಿಬ್ಬಂದಿ ವೇತನ ವ್ಯವಸ್ಥೆ',
      paid: 'ವೇತನ ಸಹಿತ ರಜೆ (ಪೂರ್ಣ ವೇತನ)', unpaid: 'ವೇತನ ರಹಿತ ರಜೆ (ವೇತನ ಇಲ್ಲ)', fullPay: 'ಪೂರ್ಣ ದಿನದ ವೇತನ', halfPay: 'ಅರ್ಧ ದಿನದ ವೇತನ', noPay: 'ವೇತನ ಇಲ್ಲ (ರಹಿತ)',
      reason: 'ಸಂದರ್ಭ / ಕಾರಣ:', notice: 'ಸಿಬ್ಬಂದಿಗೆ ಸೂಚನೆ', copy: 'ನಕಲಿಸಿ', copied: 'ನಕಲಿಸಲಾಗಿದೆ!', sendAll: 'WhatsApp ಕಳುಹಿಸಿ', send: 'ಕಳುಹಿಸಿ', sent: 'ಕಳುಹಿಸಲಾಗಿದೆ ✓',
      noPhone: '{{name}} ಅವರ ಫೋನ್ ಸಂಖ್ಯೆ ದಾಖಲಾಗಿಲ್ಲ. ದಯವಿಟ್ಟು ಸಿಬ್ಬಂದಿ ಸೆಟ್ಟಿಂಗ್‌ಗಳಲ್ಲಿ ಫೋನ್ ಸಂಖ್ಯೆ ನವೀಕರಿಸಿ.', apply: 'ಎಲ್ಲಾ ಸಿಬ್ಬಂದಿಗೆ ಅನ್ವಯಿಸಿ',
      applied: '{{date}} ಕ್ಕೆ {{policy}} ಎಲ್ಲಾ ಸಿಬ್ಬಂದಿಗೆ ಅನ್ವಯಿಸಲಾಗಿದೆ!', failed: 'ರಜೆ ಘೋಷಿಸಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      occasions: { diwali: 'ದೀಪಾವಳಿ ಹಬ್ಬ', festival: 'ಹಬ್ಬದ ಆಚರಣೆ', sunday: 'ಭಾನುವಾರ ವಾರದ ರಜೆ', maintenance: 'ಅಂಗಡಿ ನಿರ್ವಹಣೆ', stock: 'ವಾರ್ಷಿಕ ಸ್ಟಾಕ್ ಎಣಿಕೆ', family: 'ತುರ್ತು / ಕುಟುಂಬ ಕಾರ್ಯಕ್ರಮ' },
      importUsers: 'POS ಬಳಕೆದಾರರನ್ನು ಸೇರಿಸಿ', imported: '{{n}} POS ಬಳಕೆದಾರರನ್ನು ಹಾಜರಾತಿ ಮತ್ತು ವೇತನಕ್ಕೆ ಸೇರಿಸಲಾಗಿದೆ!', noneToImport: 'ಸೇರಿಸಲು ಯಾವುದೇ POS ಸಿಬ್ಬಂದಿ ಖಾತೆ ಸಿಗಲಿಲ್ಲ',
    },
    repay: {
      open: 'ಮರುಪಾವತಿ ಸ್ವೀಕರಿಸಿ', title: 'ಸಿಬ್ಬಂದಿ ಸಾಲದ ಮರುಪಾವತಿ ಸ್ವೀಕರಿಸಿ', outstanding: 'ಬಾಕಿ ಸಾಲ: {{amount}}', amount: 'ಮರುಪಾವತಿ ಮೊತ್ತ (₹)', full: 'ಪೂರ್ಣ ಪಾವತಿ', half: 'ಅರ್ಧ (50%)',
      method: 'ಹೇಗೆ ಸಿಕ್ಕಿತು', cash: 'ನಗದು', bank: 'ಬ್ಯಾಂಕ್ ವರ್ಗಾವಣೆ / UPI', source: 'ಹಣ ಎಲ್ಲಿಗೆ ಹೋಯಿತು', business: 'ವ್ಯವಹಾರದ ಡ್ರಾಯರ್ / ಖಾತೆ', personal: 'ವೈಯಕ್ತಿಕ ಜೇಬು', notes: 'ಟಿಪ್ಪಣಿ',
      save: 'ಮರುಪಾವತಿ ದಾಖಲಿಸಿ', saved: '{{name}} ಅವರಿಂದ {{amount}} ಸಾಲ ಮರುಪಾವತಿ ಸ್ವೀಕರಿಸಲಾಗಿದೆ!', failed: 'ಮರುಪಾವತಿ ಉಳಿಸಲಾಗಲಿಲ್ಲ: {{message}}',
    },
    commission: {
      title: 'ಕಮಿಷನ್ ಮತ್ತು ಪಾವತಿಗಳು', refresh: 'ರಿಫ್ರೆಶ್', refreshing: 'ರಿಫ್ರೆಶ್ ಆಗುತ್ತಿದೆ…', refreshTitle: 'ಡೇಟಾ ರಿಫ್ರೆಶ್ ಮಾಡಿ', refreshed: 'ಡೇಟಾ ರಿಫ್ರೆಶ್ ಆಯಿತು!', refreshFailed: 'ರಿಫ್ರೆಶ್ ವಿಫಲವಾಯಿತು',
      none: 'ಇನ್ನೂ ಸಿಬ್ಬಂದಿ ಖಾತೆಗಳಿಲ್ಲ.', row: '{{name}} ಅವರ ಕಮಿಷನ್', staff: 'ಸಿಬ್ಬಂದಿ',
      line: 'ಗಳಿಕೆ {{earned}} · ಪಾವತಿ {{paid}} · ಬಾಕಿ ', personal: 'ಮಾಲೀಕರ ವೈಯಕ್ತಿಕ ಹಣದಿಂದ ಪಾವತಿಸಿದ {{amount}} ಸೇರಿದೆ', payNow: 'ಈಗ ಪಾವತಿಸಿ',
      history: 'ವ್ಯವಹಾರ ಇತಿಹಾಸ', totals: 'ಒಟ್ಟು ಗಳಿಕೆ {{earned}} · ಒಟ್ಟು ಪಾವತಿ {{paid}} · ಬಾಕಿ {{due}}',
      received: 'ಪಾವತಿ ಸ್ವೀಕರಿಸಲಾಗಿದೆ · {{date}} · {{amount}} · {{method}}', delete: 'ಅಳಿಸಿ', closeBtn: 'ಮುಚ್ಚಿ',
      confirmDelete: 'ಈ {{amount}} ಪಾವತಿಯನ್ನು ಅಳಿಸುವುದೇ?\n\nಇದು ಸಿಬ್ಬಂದಿಯ ಬಾಕಿಗೆ ಮರಳಿ ಸೇರುತ್ತದೆ.',
      deleted: 'ಪಾವತಿ ಅಳಿಸಲಾಗಿದೆ — ಬಾಕಿ ನವೀಕರಿಸಲಾಗಿದೆ', deleteFailed: 'ಪಾವತಿ ಅಳಿಸಲಾಗಲಿಲ್ಲ',
      reauthDelete: '{{amount}} ಕಮಿಷನ್ ಪಾವತಿಯನ್ನು ಅಳಿಸಿ',
      amountInvalid: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ಮೊತ್ತ ನಮೂದಿಸಿ', amountOver: 'ಮೊತ್ತ ಪಾವತಿಸಬೇಕಾದ ಬಾಕಿ (₹{{payable}}) ಮೀರಬಾರದು',
      paid: '₹{{amount}} ಪಾವತಿ ದಾಖಲಾಗಿದೆ! ಬಾಕಿ ತಕ್ಷಣ ನವೀಕರಿಸಲಾಗಿದೆ.',
      payTitle: 'ಕಮಿಷನ್ ಪಾವತಿಸಿ', to: 'ಯಾರಿಗೆ:', amount: 'ಮೊತ್ತ (₹)', cash: 'ನಗದು ಪಾವತಿ', bank: 'ಬ್ಯಾಂಕ್ ವರ್ಗಾವಣೆ', business: 'ವ್ಯವಹಾರ', personalSrc: 'ವೈಯಕ್ತಿಕ',
      notes: 'ಟಿಪ್ಪಣಿ', notesHint: 'ಉಲ್ಲೇಖ ID ಇತ್ಯಾದಿ', processing: 'ಪ್ರಕ್ರಿಯೆ ನಡೆಯುತ್ತಿದೆ...', confirm: 'ಪಾವತಿ ದೃಢೀಕರಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', payFailed: 'ಪಾವತಿ ದಾಖಲಿಸಲಾಗಲಿಲ್ಲ: {{message}}',
    },
  },
};

addTranslations({ en, hi, kn });

/** An attendance status in the screen's language. */
export const statusText = (status: unknown): string => {
  const key = String(status ?? '').toLowerCase();
  const english = getAttendanceStatusLabel(key);
  return t(`staff.status.${key in en.staff.status ? key : 'none'}`, { defaultValue: english });
};

/** A payout kind of the history list in the screen's language; unknown kinds stay as stored. */
export const payoutKindText = (kind: unknown): string => {
  const key = String(kind ?? '');
  return key in en.staff.history && key !== 'staff' ? t(`staff.history.${key}`) : key;
};
